#pragma once

#include <string>
#include <string_view>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Cards {

// A gift box that moves: its opening, the shake of its chains and the burst of each reward, for the three boxes of
// the trade corner. Its template is "GiftBoxSkeleton". A box is named by its number, its index plus one (1 to 3); each
// play ends when the clip's time is up.
class GiftBoxSkeleton final : public Component {
 public:
  // Dresses it as that box.
  void SetBox(int number);
  Task<> PlayOpenAnimation(int number);
  // Stands still on the opening's first frame, as while the box flies to where it opens.
  void HoldOpenAnimation(int number);
  Task<> PlayLockAnimation(int number);
  Task<> PlayBurstAnimation(int number);
  float GetBurstDuration(int number) const;
  void FadeOut(float duration, float delay);
  // Back in full sight, before it is shown again.
  void ResetFade();

 private:
  Task<> PlayAnimation(std::string name);
  static std::string AnimationName(int number, std::string_view suffix);

  Child<Animator> _animator{this};
  Tween _fadeOut;
};

}  // namespace Kelvo::Lumora::Cards
