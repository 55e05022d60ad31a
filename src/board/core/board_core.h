#pragma once

#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaController;
class CollectableAreaLogicModel;
class CollectableAreaViewModel;
class CoreBlockersController;
class CoreController;
class GameInputController;
class GameInputListener;
class GameModel;
class GameRecorder;
class ICoreGameAnimationController;
class IInteractionController;
class LevelGenerator;
class LevelModel;
class TileDataMappingModel;
class TileMakerController;

// One board, for whoever drives it from outside its scope. Boards share nothing, so any number can be alive.
struct BoardCore final : Object {
  Inject<LevelModel> level{this};
  Inject<GameModel> state{this};
  Inject<CollectableAreaLogicModel> logicTray{this};
  Inject<CollectableAreaViewModel> viewTray{this};
  Inject<TileDataMappingModel> mapping{this};

  Inject<LevelGenerator> generator{this};
  Inject<GameInputController> input{this};
  Inject<GameInputListener> inputListener{this};
  Inject<IInteractionController> interaction{this};
  Inject<CoreController> core{this};
  Inject<CollectableAreaController> tray{this};
  Inject<CoreBlockersController> blockers{this};
  Inject<TileMakerController> tileMakers{this};
  Inject<GameRecorder> recorder{this};
  Inject<ICoreGameAnimationController> animations{this};
};

// Only the single-player board may move the player's win streak, which is in the outer scope's `GameModel`.
enum class GameModelSource { Own, OuterScope };

// Binds the rules of one board, and its `BoardCore`, into a scope of its own. The caller then binds a subclass of
// `CoreController` and the presentation (`IBoardView`, `ICoreGameAnimationController`, `IBlockersAnimationController`).
// It may also replace `IInteractionController` and `CoreBlockersController` by binding its own.
void InstallBoardRules(Scope& scope, GameModelSource gameModel = GameModelSource::Own);

}  // namespace Kelvo::Lumora::Game
