#pragma once

#include "board/boosters/i_booster_controller.h"
#include "board/core/board_presentation.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaController;
class CollectableAreaLogicModel;
class CoreBlockersController;
class GameRecorder;
class LevelModel;

// Deals the board's tiles anew, and nudges the result so that the player has a triple to go for. Blockers stay on
// their cells, and covered tiles of the bottom group only trade places among themselves.
class ShuffleBoosterController final : public Object, public IBoosterController {
 public:
  bool CanUse() const override;
  Task<> Use() override;
  // With the new cells of a recorded use.
  Task<> Use(std::vector<int> overrideCells);

 private:
  using Cells = std::vector<CellModel*>;

  // Cells that trade their tiles.
  struct Group {
    // The tile of `oldCells[i]` is now in `newCells[i]`.
    Cells oldCells;
    Cells newCells;
    // These keep their members.
    Cells skipped;

    void Deal();
    void Swap(CellModel& first, CellModel& second);
    ShuffledCells Result() const;
  };

  struct Groups {
    Group top;
    Group bottom;
  };

  Groups CollectGroups() const;
  bool IsSkipped(const CellModel& cell) const;
  // Helps to finish the kind of which the tray has most.
  bool ManipulationForCollectableAreaData(Group& top) const;
  // Brings three tiles of some kind into the open.
  void ManipulationForGridData(Group& top) const;
  // Trades the first `count` of `sources`, which hold one kind, for uncovered tiles of other kinds.
  bool SwapTiles(Group& top, const Cells& sources, int count) const;
  Task<> RecordAndAnimate(const Groups& groups);

  Inject<LevelModel> _level{this};
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaController> _tray{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<GameRecorder> _recorder{this};
  Inject<ISinglePlayerGameAnimationController> _animations{this};
};

}  // namespace Kelvo::Lumora::Game
