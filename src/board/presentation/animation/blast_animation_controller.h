#pragma once

#include "board/presentation/animation/animation_base.h"

namespace Kelvo::Lumora::Game {

// Clears three tiles from the tray. `onComplete` runs when the gap may close, while the effect still plays.
// Stopping a blast despawns its tiles at once.
class BlastAnimationController final : public AnimationBase {
 public:
  AnimationHandle Play(int firstSlot, std::function<void()> onComplete);
  // The grander one for the level's last triple.
  AnimationHandle PlayAlternative(int firstSlot, std::function<void()> onComplete);

 private:
  struct Style;

  AnimationHandle Play(const Style& style, int firstSlot, std::function<void()> onComplete);
};

}  // namespace Kelvo::Lumora::Game
