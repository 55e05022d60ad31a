#pragma once

#include "board/model/cell_model.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaController;
class CoreBlockersController;
class CoreController;
class GameModel;
class LevelModel;
class TileMakerController;

// Decides whether the level is lost, and writes the reason into the `GameModel`.
class LevelFailController final : public Object {
 public:
  // Before a move: notes whether it leaves a chain or grass that can never be cleared.
  void PreCheckLevelFail(const CellModel& cell);
  // A board without a tile to tap is not lost while a tile maker is at work, since one may yet appear.
  bool CheckLevelFail();

  // Ends the level at once.
  void OnTimerFinished();
  // The level ends at the check that follows the move.
  void OnBombExploded();

 private:
  bool CheckAllTilesBlocked() const;
  BlockerType GetLevelBlockingBlocker() const;

  Inject<CoreController> _core{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<CollectableAreaController> _tray{this};
  Inject<TileMakerController> _tileMakers{this};
  Inject<LevelModel> _level{this};
  Inject<GameModel> _gameModel{this};
};

}  // namespace Kelvo::Lumora::Game
