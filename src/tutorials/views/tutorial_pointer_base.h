#pragma once

#include "engine/scene/component.h"

namespace Kelvo::Lumora::Tutorials {

class TutorialPointer;

// A hand that taps at a target now and then, until it is stopped. A subclass chooses the target before every tap.
class TutorialPointerBase : public Component {
 public:
  void StartTutorial();
  void StopTutorial();
  // The player has acted: the hand hides, and pauses before its next tap.
  void ResetTimer();

 protected:
  static constexpr float DefaultWaitInterval = 2.33f;

  // `waitInterval` is the seconds from tap to tap; `pointerOffset` leads from the target to the middle of the hand,
  // whose drawing `initialScale` scales.
  TutorialPointerBase(float waitInterval, Vec2 pointerOffset, float initialScale = 1);
  ~TutorialPointerBase() override;

  // On the screen. Without one the tap is left out.
  virtual std::optional<Vec2> GetNextPosition() = 0;
  void SetPointerRotation(float degrees);

 private:
  void TapAfter(float seconds, float pauseAfter);

  float _waitInterval;
  Vec2 _pointerOffset;
  float _initialScale;
  Ref<TutorialPointer> _hand;
  Timer _nextTap;
};

}  // namespace Kelvo::Lumora::Tutorials
