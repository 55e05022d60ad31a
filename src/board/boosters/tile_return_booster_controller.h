#pragma once

#include <vector>

#include "board/boosters/i_booster_controller.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaController;
class CollectableAreaLogicModel;
class GameRecorder;
class ISinglePlayerGameAnimationController;
class LevelModel;
class LevelModelPool;
struct CellModel;

// Moves up to three tiles from the tray to the tile-return area, where they can be tapped again. Single tiles go
// before pairs. A play-on uses it too.
class TileReturnBoosterController final : public Object, public IBoosterController {
 public:
  bool CanUse() const override;
  Task<> Use() override;
  // With the tray cells of a recorded use.
  Task<> Use(std::vector<CellModel*> cellsToReturn);

 private:
  Inject<LevelModel> _level{this};
  Inject<LevelModelPool> _pool{this};
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaController> _tray{this};
  Inject<GameRecorder> _recorder{this};
  Inject<ISinglePlayerGameAnimationController> _animations{this};
};

}  // namespace Kelvo::Lumora::Game
