#pragma once

#include <map>

#include "board/boosters/i_booster_controller.h"
#include "board/model/cell_model.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaController;
class CollectableAreaLogicModel;
class CoreBlockersController;
class CoreController;
class GameRecorder;
class ISinglePlayerGameAnimationController;
class LevelModel;
class TileMakerController;

// Removes one triple: it starts in the tray where it can, and takes the rest from anywhere on the board.
class MagicWandBoosterController final : public Object, public IBoosterController {
 public:
  // Raised when the wand has been waved, before its tiles fly.
  Event<> OnMagicWandBlast;

  bool CanUse() const override;
  Task<> Use() override { return Use(PickRandomCells()); }
  // With the picks of a recorded use.
  Task<> Use(std::vector<SelectedCell> picks);

 private:
  // The number of tiles of each kind in the tray and on the board.
  using KindCounts = std::map<int, int>;

  KindCounts CountCells() const;
  std::vector<SelectedCell> PickRandomCells() const;
  std::vector<CellModel*> PickFromCollectableArea(const KindCounts& counts) const;
  // Null if no board tile qualifies.
  CellModel* PickFromGrid(const std::function<bool(const CellModel&)>& qualifies) const;
  void HandleBlockerMove(std::vector<int> gridCellIds);
  void UpdateLogicLayer(std::span<const SelectedCell> picks, std::span<const int> relatedTileMakers);

  Inject<LevelModel> _level{this};
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaController> _tray{this};
  Inject<CoreController> _core{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<TileMakerController> _tileMakers{this};
  Inject<GameRecorder> _recorder{this};
  Inject<ISinglePlayerGameAnimationController> _animations{this};
};

}  // namespace Kelvo::Lumora::Game
