#pragma once

#include "board/presentation/animation/animation_base.h"

namespace Kelvo::Lumora::Game {

// The flights of tiles between the board and the tray. A flight is given as a handle that has no animation yet.
class MoveAnimationController final : public AnimationBase {
 public:
  // A tapped tile, and one tile of a pair whose glue has broken.
  MoveAnimationHandle Move(int gridCellId, MoveAnimationHandle flight);
  MoveAnimationHandle GlueMove(int gridCellId, MoveAnimationHandle flight);
  // Stops a flight whose slot has moved, and flies on from there to the new one.
  MoveAnimationHandle ShiftMove(MoveAnimationHandle flight, int shift);
  // From the tray back to the tile's cell.
  void UndoMove(const CellModel& gridCell, int slot, int memberId, std::function<void()> onComplete);

 private:
  TileView& TakeOff(int gridCellId, int memberId);
  Vec2 SlotPosition(int slot) const;
  float FlightTime(Vec2 from, Vec2 to, float speed, float atLeast) const;
  // Joins `path` with the tile's fitting itself to the tray, and lands it.
  MoveAnimationHandle Fly(MoveAnimationHandle flight, const Tween& path, float fitDuration);
  MoveAnimationHandle MoveImmediately(MoveAnimationHandle flight);
  void PutIntoSlot(const MoveAnimationHandle& flight);
  void CompleteMove(const MoveAnimationHandle& flight);

  Inject<TileAnimationSkipController> _skip{this};
};

}  // namespace Kelvo::Lumora::Game
