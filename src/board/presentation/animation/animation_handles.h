#pragma once

#include <functional>

#include "engine/core.h"
#include "engine/motion/tween.h"

namespace Kelvo::Lumora::Game {

class CellView;
class TileView;

// A running animation, for its owner.
struct AnimationHandle {
  Tween animation;

  // Ends it where it is, without its completion. Harmless when it is over.
  void Stop() const { animation.Kill(); }
};

struct SelectAnimationHandle : AnimationHandle {
  Ref<CellView> cell;
  Ref<TileView> tile;
};

// A tile on its way into the tray, with all that is needed to aim it at another slot.
struct MoveAnimationHandle : AnimationHandle {
  int slot = 0;
  int memberId = 0;
  std::function<void()> onComplete;
};

}  // namespace Kelvo::Lumora::Game
