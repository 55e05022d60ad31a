#pragma once

#include "board/model/cell_model.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaController;
class CollectableAreaLogicModel;
class CoreBlockersController;
class GameModel;
class GameRecorder;
class IBlockersAnimationController;
class IBoardView;
class ICoreGameAnimationController;
class LevelModel;
class TileMakerController;

// Performs an accepted tap: the tile, with its partner if it is glued, goes from the board into the tray.
class TileController final : public Object {
 public:
  // Carries the id of the cell that a tile has left.
  Event<int> OnTileMoved;

  void HandleCellDown(const CellModel& cell);
  // The models are complete when this returns; only a glued pair's flight starts later.
  void HandleCellUp(CellModel& cell);

 private:
  void Move(CellModel& cell);
  Task<> GlueMove(int tappedCellId, GlueBlockerModel glue);
  // Returns the blast id of the triple that the tile completes, or `NoBlastId`.
  int TileMove(CellModel& cell, const MoveParameters& parameters);
  int TryBlast();

  Inject<LevelModel> _level{this};
  Inject<GameModel> _gameModel{this};
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaController> _tray{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<TileMakerController> _tileMakers{this};
  Inject<GameRecorder> _recorder{this};
  Inject<IBoardView> _view{this};
  Inject<ICoreGameAnimationController> _animations{this};
  Inject<IBlockersAnimationController> _blockerAnimations{this};
};

}  // namespace Kelvo::Lumora::Game
