/*
 * Alternates a clip with a timed rest: the clip's completion starts a timer, and the timer sets
 * the clip going again. `AnimatorLooper` switches its whole animator off and on, while
 * `IconSkeletonLooper` replays one named clip and raises `Switched` at each change.
 */
#include "meta/main_scene/widgets/animator_looper.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

const ViewRegistration<AnimatorLooper> Registration;

}  // namespace

void AnimatorLooper::OnAwake() {
  _animator->ClipCompleted.Subscribe(this, [this] {
    Pause();
    // An icon that has left the screen meanwhile stays still.
    _rest = After(_interval, [this] {
      if (_animator->GetNode().IsActive()) _animator->SetEnabled(true);
    });
  });
}

void AnimatorLooper::StartLoop(int interval) {
  _interval = interval;
  _animator->SetEnabled(true);
}

void AnimatorLooper::Pause() {
  _rest.Stop();
  _animator->SetEnabled(false);
}

void IconSkeletonLooper::StartAnimation(Animator& animator, std::string clipName, int interval) {
  // Must come before `_animator` is replaced, since it unsubscribes from the animator that the
  // pointer still names.
  StopAnimation();
  _animator = &animator;
  _clipName = std::move(clipName);
  _interval = interval;
  animator.Play(_clipName, /*loops=*/false);
  animator.ClipCompleted.Subscribe(this, &IconSkeletonLooper::OnClipCompleted);
}

void IconSkeletonLooper::StopAnimation() {
  _rest.Stop();
  if (_animator) _animator->ClipCompleted.Unsubscribe(this);
}

void IconSkeletonLooper::OnClipCompleted(const std::string& clip) {
  // The animator also plays its owner's other clips, whose ends must not start a rest.
  if (clip != _clipName) return;
  _rest = After(_interval, [this] {
    if (!_animator) return;
    _animator->Play(_clipName, /*loops=*/false);
    Switched.Raise(_clipName);
  });
  Switched.Raise(std::string(Empty));
}

}  // namespace Kelvo::Lumora::MainScene
