#pragma once

#include "board/core/collectable_area_controller.h"

namespace Kelvo::Lumora::Game {

class LevelModel;

// The tiles of the slots `firstSlot` to `lastSlot` have moved by `shift`, negative for left. The range may be empty.
struct TraySlide {
  int firstSlot = 0;
  int lastSlot = -1;
  int shift = 0;
};

// Every change to the tray's view copy. The presentation makes each at the moment that the player sees it.
class ViewTrayController final : public Object {
 public:
  // The tile starts to fly and is given its slot.
  TrayLanding Move(TileModel& tile, int blastId);
  // The tile has come to rest, in the tray or back on the board.
  void Land(TileModel& tile) { tile.animation.state = TileState::Idle; }

  // Marks a cleared triple whose tiles are all at rest as blasting, and returns its first slot.
  std::optional<int> StartBlast();
  // The blast has been shown: the tiles go back to the pool and the gap closes up to the next blasting tile.
  TraySlide FinishBlast(int firstMemberId);
  // Blasts that overlap can leave further gaps. Closes one of them, once no tile is blasting any more.
  std::optional<TraySlide> CloseNextGap();

  // The tile starts to fly back to the board. Returns the slot it had.
  int UndoMove(TileModel& tile);
  // The wand or the tile return has taken the tile. Returns the slot it had.
  int Remove(const TileModel& tile, LogicAction action);

 private:
  Inject<CollectableAreaViewModel> _viewModel{this};
  Inject<LevelModel> _level{this};
};

}  // namespace Kelvo::Lumora::Game
