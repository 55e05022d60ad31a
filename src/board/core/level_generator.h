#pragma once

#include "board/model/cell_model.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaLogicModel;
class CollectableAreaViewModel;
class CoreBlockersController;
class IBoardView;
class LevelModel;
class LevelModelPool;
class TileDataMappingModel;

// Turns a level's description into the board's models.
class LevelGenerator final : public Object {
 public:
  // Replaces the board with the level, which must have passed `ValidateLevel`. The models are complete, and `level` is
  // no longer needed, when this returns; the task ends when the board has been drawn.
  Task<> GenerateLevel(const LevelDescription& level);

  // A new tile of this level.
  TileModel& GetTileModel(int data);

 private:
  void PrepareLevel();
  void CreateLayers(const LayerGroupDescription& layers, CellGroupParent group, const LevelProperties& properties);
  BaseCellMemberModel& CreateMember(const CellDescription& cell);
  BaseBlockerModel* CreateBlocker(const CellDescription& cell, const LevelProperties& properties);

  Inject<LevelModel> _level{this};
  Inject<LevelModelPool> _pool{this};
  Inject<TileDataMappingModel> _mapping{this};
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaViewModel> _viewModel{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<IBoardView> _view{this};
  int _memberCounter = 0;
};

}  // namespace Kelvo::Lumora::Game
