/*
 * Fades the dark overlay in and out, and sets how much the unseen blocker covers. All overlay
 * calls share one tween, so each kills the fade before it.
 */
#include "tutorials/views/tutorial_canvas.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

constexpr float OverlayAlpha = 0.7f;
constexpr int OverEverything = 32767;
constexpr int UnderTooltips = 999;

const ViewRegistration<TutorialCanvas, InteractionBlocker> Registration;

}  // namespace

void TutorialCanvas::EnableOverlayAsBlocker() {
  // A hide still running would switch the overlay off when it completes, so it is ended first.
  _fade.Kill();
  _overlay->SetActive(true);
  _overlay->SetAlpha(0);
}

Task<> TutorialCanvas::ShowOverlay(float duration) {
  EnableOverlayAsBlocker();
  _fade = Tweens::Fade(_overlay, OverlayAlpha, duration);
  co_await _fade;
}

Task<> TutorialCanvas::HideOverlay(float duration) {
  _fade.Kill();
  // The overlay stays active, and goes on taking taps, until the fade has completed.
  _fade = Tweens::Fade(_overlay, 0, duration).OnComplete([this] { _overlay->SetActive(false); });
  co_await _fade;
}

void InteractionBlocker::SetInteractionBlockerTo(InteractionBlockerTypes blockerType) {
  SetActive(true);
  GetNode().SetLayer(blockerType == InteractionBlockerTypes::BlockAll ? OverEverything : UnderTooltips);
}

}  // namespace Kelvo::Lumora::Tutorials
