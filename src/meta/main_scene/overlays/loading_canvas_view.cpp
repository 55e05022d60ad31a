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
  // It turns on once the screen has dimmed, and then waits for any of its pictures still decoding, so that the frame
  // it turns on in decodes and uploads none of them.
  _spinnerReady = _pictures->Ready(Ref(&*_spinner));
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
  _isDimmed = isShown;
  _fade = Tweens::Fade(_overlay, isShown ? OverlayFadeAmount : 0, OverlayAnimDuration).OnComplete([this, isShown] {
    if (isShown) {
      ShowSpinner().RunSilent();
    } else {
      _spinner->SetActive(false);
    }
  });
}

Task<> LoadingCanvasView::ShowSpinner() {
  if (!_spinnerReady.IsDone()) co_await _spinnerReady;
  // A hide meanwhile has taken the dim away.
  if (_isDimmed) _spinner->SetActive(true);
}

}  // namespace Kelvo::Lumora::MainScene
