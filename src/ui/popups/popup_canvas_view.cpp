#include "ui/popups/popup_canvas_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<PopupCanvasView> Registration;

constexpr float OverlayAnimDuration = 0.23f;
constexpr float OverlayFadeAmount = 200.f / 255;
constexpr int TopSortingOrder = 5000;

}  // namespace

void PopupCanvasView::ShowOverlay() {
  _isDisabling = false;
  GetNode().SetVisible(true);
  FadeOverlay(OverlayFadeAmount);
}

void PopupCanvasView::HideOverlay() {
  _isDisabling = true;
  FadeOverlay(0);
}

void PopupCanvasView::InstantHideOverlay() {
  _isDisabling = false;
  _fade.Kill();
  _overlay->SetAlpha(0);
  GetNode().SetVisible(false);
}

Tween PopupCanvasView::FadeOverlay(float alpha) {
  _fade.Kill();
  _fade = Tweens::Fade(_overlay, alpha, OverlayAnimDuration);
  // A fade out that takes over from one that disables the canvas disables it too: a canvas left on with no overlay
  // to show would take every tap meant for the screen below.
  if (_isDisabling) {
    _fade.OnComplete([this] {
      _isDisabling = false;
      GetNode().SetVisible(false);
    });
  }
  return _fade;
}

void PopupCanvasView::SetSortingOrderToTop() { SetSortingOrder(TopSortingOrder); }

void PopupCanvasView::SetSortingToTopOfLoadingCanvas() {
  // A loading screen that lies low must not pull the popups down with it.
  const int loadingOrder = _loadingCanvas ? _loadingCanvas->Layer().value_or(0) : 0;
  SetSortingOrder(std::max(loadingOrder + 1, _defaultSortingOrder));
}

void PopupCanvasView::DismissActivePopupsInstantly() {
  KelvoLogger::Info("[PopupCanvasView] DismissActivePopupsInstantly");
  for (const Ref<IPopup>& popup : GetNode().FindAll<IPopup>()) popup->DismissInstantly();
}

}  // namespace Kelvo::Lumora::Ui
