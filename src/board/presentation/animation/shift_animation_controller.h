#pragma once

#include "board/core/view_tray_controller.h"
#include "board/presentation/animation/animation_base.h"

namespace Kelvo::Lumora::Game {

// All three or none. Each gets the member id of the tile in the first slot of the slide, and none is called if no tile
// has landed there.
struct ShiftCallbacks {
  std::function<void(int)> onStarted{};
  // Also after `OnComplete`.
  std::function<void(int)> onKill{};
  std::function<void(int)> onComplete{};
};

// Slides the tiles that lie in the tray by whole slots, either way.
class ShiftAnimationController final : public AnimationBase {
 public:
  // The callbacks need the tray's view copy to have shifted already.
  void Shift(const TraySlide& slide, const ShiftCallbacks& callbacks);

 private:
  void ShiftSlot(int slot, int shift, const ShiftCallbacks* callbacks);

  Inject<AnimationCommonParameters> _parameters{this};
};

}  // namespace Kelvo::Lumora::Game
