#pragma once

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "ui/views/screen_fitting.h"

namespace Kelvo::Lumora::Game {

// The time that is left, at the top of the screen. It turns red, and its clock starts to ring, in the last seconds.
class TimerBlockerBarView final : public Component {
 public:
  // Full, and above the screen.
  void Initialize(int duration);
  void PlayEntrance();
  Task<> Hide(float duration);
  void SetVisibility(bool isVisible) { _parent->SetActive(isVisible); }

  void OnClockUpdated(float remaining);
  Task<> AddPlayOnDuration(float to);
  void SetRunning(bool isRunning);
  // Ends a second after the time has run out; at once if it has not.
  Task<> AwaitAnims() const { return _ending; }

 private:
  void UpdateFill(float remaining);
  void SetClockAnimation(float remaining);

  Inject<Ui::ScreenMetrics> _screen{this};
  Child<Node> _parent{this, "Slider"};
  // The point that comes to rest on the top edge of the safe area.
  Child<Node> _target{this, "Target"};
  Child<Text> _countdownText{this, "Countdown"};
  Child<Image> _greenFill{this, "GreenFill"};
  Child<Image> _redFill{this, "RedFill"};
  Child<Animator> _clock{this, "Clock"};
  Child<Animator> _pointer{this, "Pointer"};
  Tween _slide;
  Tween _ending;
  int _duration = 1;
  float _remaining = 0;
  std::optional<int> _shownSeconds;
};

}  // namespace Kelvo::Lumora::Game
