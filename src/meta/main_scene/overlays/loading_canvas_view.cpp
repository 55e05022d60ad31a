#include "meta/main_scene/overlays/loading_canvas_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float DimDelay = 0.5f;
constexpr float OverlayAnimDuration = 0.23f;
constexpr float OverlayFadeAmount = 200.f / 255;

const ViewRegistration<LoadingCanvasView> Registration;

}  // namespace

void LoadingCanvasView::Show() {
  _pending.Stop();
  SetCanvasEnable(true);
  _pending = After(DimDelay, [this] { FadeOverlay(true); }, Clock::Unscaled);
}

void LoadingCanvasView::Hide() {
  _pending.Stop();
  FadeOverlay(false);
  _pending = After(OverlayAnimDuration, [this] { SetCanvasEnable(false); }, Clock::Unscaled);
}

void LoadingCanvasView::SetCanvasEnable(bool isEnabled) {
  if (GetNode().IsActiveSelf() == isEnabled) return;
  SetActive(isEnabled);
  _overlay->SetAlpha(0);
  _spinner->SetActive(false);
}

void LoadingCanvasView::FadeOverlay(bool isShown) {
  _fade.Kill();
  _fade = Tweens::Fade(_overlay, isShown ? OverlayFadeAmount : 0, OverlayAnimDuration).OnComplete([this, isShown] {
    _spinner->SetActive(isShown);
  });
}

}  // namespace Kelvo::Lumora::MainScene
