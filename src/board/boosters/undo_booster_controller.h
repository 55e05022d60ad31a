#pragma once

#include "board/boosters/i_booster_controller.h"
#include "board/history/game_action.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaLogicModel;
class CoreBlockersController;
class GameRecorder;
class IBoardView;
class ICoreGameAnimationController;
class LevelModel;
class TileMakerController;

// Takes back the last move, with the spawns it caused. Bombs and frogs go back too; other blockers stay as they are.
class UndoBoosterController final : public Object, public IBoosterController {
 public:
  bool CanUse() const override;
  Task<> Use() override;

 private:
  Task<> Undo(std::shared_ptr<const GameAction> action);
  void UndoMoves(std::span<const MoveAction> moves);
  Task<> UndoSpawn(TileMakerAction spawn);

  Inject<LevelModel> _level{this};
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<GameRecorder> _recorder{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<TileMakerController> _tileMakers{this};
  Inject<IBoardView> _view{this};
  Inject<ICoreGameAnimationController> _animations{this};
};

}  // namespace Kelvo::Lumora::Game
