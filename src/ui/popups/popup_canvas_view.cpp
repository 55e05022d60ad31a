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
  GetNode().SetVisible(true);
  FadeOverlay(OverlayFadeAmount);
}

void PopupCanvasView::HideOverlay() {
  FadeOverlay(0).OnComplete([this] { GetNode().SetVisible(false); });
}

void PopupCanvasView::InstantHideOverlay() {
  _fade.Kill();
  _overlay->SetAlpha(0);
  GetNode().SetVisible(false);
}

Tween PopupCanvasView::FadeOverlay(float alpha) {
  _fade.Kill();
  return _fade = Tweens::Fade(_overlay, alpha, OverlayAnimDuration);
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
