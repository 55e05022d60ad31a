#pragma once

#include <functional>

#include "engine/core.h"
#include "engine/motion/tween.h"

namespace Kelvo::Lumora::Game {

class CellView;
class TileView;

// A running animation, for its owner.
struct AnimationHandle {
  Tween Animation;

  // Ends it where it is, without its completion. Harmless when it is over.
  void Stop() const { Animation.Kill(); }
};

struct SelectAnimationHandle : AnimationHandle {
  Ref<CellView> Cell;
  Ref<TileView> Tile;
};

// A tile on its way into the tray, with all that is needed to aim it at another slot.
struct MoveAnimationHandle : AnimationHandle {
  int Slot = 0;
  int MemberId = 0;
  std::function<void()> OnComplete;
};

}  // namespace Kelvo::Lumora::Game
