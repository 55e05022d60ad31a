#pragma once

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// The banner that unrolls over a result: a won race, a duel's end, a level won in a challenge. Its template is
// "Ribbon"; a screen sets the caption with `<set node="Ribbon/Caption" term="..."/>` and places it where it likes.
//
// It is hidden until `Show`. The banner's own animator plays "RIBBON_OPEN" and "RIBBON_CLOSE"; a second one, "Fader",
// takes the trigger "Hide" part of the way through the close (at 0.695 s at speed 1), so that the caption and the glow
// have gone before the cloth has rolled up.
class RibbonView final : public Component {
 public:
  static constexpr std::string_view ShowState = "RIBBON_OPEN";
  static constexpr std::string_view HideState = "RIBBON_CLOSE";

  // Puts the banner in its rolled-up pose. Call once before the first `Show`, or before each where it is reused.
  void Init();
  // Unrolls it at `speed` times the drawn pace; callers use 1 to 1.875.
  void Show(float speed);
  // `Show(1)`, ending when the banner has unrolled.
  Task<> ShowAsync();
  // Rolls it up, and hides it when that is over; the task ends then.
  Task<> Hide(float speed);
  // Back to hidden and rolled up, from any state, for reuse.
  void ResetAnimation();
  void SetSpeed(float speed);

 private:
  static constexpr float HideTriggerSeconds = 0.695f;

  Child<Animator> _skeleton{this, "Ribbon"};
  Child<Animator> _fader{this, "Ribbon/Fader"};
  float _speed = 1;
  Tween _hideTrigger;
};

}  // namespace Kelvo::Lumora::Ui
