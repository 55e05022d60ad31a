#pragma once

#include "board/presentation/animation/animation_base.h"

namespace Kelvo::Lumora::Game {

// Lifts a glued pair under the pointer, drops it again, or pulls it apart before its tiles fly.
class GlueBlockerAnimationController final : public AnimationBase {
 public:
  // The cell is either one of the pair.
  void GlueSelect(int cellId);
  void GlueUnselect();
  Task<> BreakGlue(int cellId, int leftMemberId, int rightMemberId);

 private:
  std::array<CellView*, 2> CellsOfPair(int cellId) const;
  void ShedDrops(TileView& tile, bool isRightTile);

  Inject<TileAnimationSkipController> _skip{this};
  std::vector<SelectAnimationHandle> _lifted;
};

}  // namespace Kelvo::Lumora::Game
