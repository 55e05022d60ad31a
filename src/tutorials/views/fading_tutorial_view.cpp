#include "tutorials/views/fading_tutorial_view.h"

#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::Tutorials {

Task<> FadingTutorialView::FadeIn() {
  // A lesson draws from the lessons' own pages, which nothing shown before it holds: it waits for them rather than
  // decode and upload them in its first frame. The board waits for the lesson meanwhile.
  const int fade = ++_fades;
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
    co_await ready;
    if (fade != _fades) co_return;
  }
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
  ++_fades;
  _fade.Kill();
  if (duration == 0) {
    hide();
    co_return;
  }
  _fade = Tweens::Fade(GetNode(), 0, duration).SetDelay(delay).OnComplete(hide);
  co_await _fade;
}

}  // namespace Kelvo::Lumora::Tutorials
