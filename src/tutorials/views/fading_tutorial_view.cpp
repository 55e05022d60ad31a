#include "tutorials/views/fading_tutorial_view.h"

#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::Tutorials {

Task<> FadingTutorialView::FadeIn() {
  SetActive(true);
  _fade = Tweens::Fade(GetNode(), 1, FadeDuration);
  co_await _fade;
}

Task<> FadingTutorialView::FadeOut(float duration, float delay) {
  const auto hide = [this] {
    GetNode().SetAlpha(0);
    SetActive(false);
    OnHidden();
  };
  _fade.Kill();
  if (duration == 0) {
    hide();
    co_return;
  }
  _fade = Tweens::Fade(GetNode(), 0, duration).SetDelay(delay).OnComplete(hide);
  co_await _fade;
}

}  // namespace Kelvo::Lumora::Tutorials
