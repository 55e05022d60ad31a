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
  Inject<LevelModel> Level{this};
  Inject<GameModel> State{this};
  Inject<CollectableAreaLogicModel> LogicTray{this};
  Inject<CollectableAreaViewModel> ViewTray{this};
  Inject<TileDataMappingModel> Mapping{this};

  Inject<LevelGenerator> Generator{this};
  Inject<GameInputController> Input{this};
  Inject<GameInputListener> InputListener{this};
  Inject<IInteractionController> Interaction{this};
  Inject<CoreController> Core{this};
  Inject<CollectableAreaController> Tray{this};
  Inject<CoreBlockersController> Blockers{this};
  Inject<TileMakerController> TileMakers{this};
  Inject<GameRecorder> Recorder{this};
  Inject<ICoreGameAnimationController> Animations{this};
};

// Only the single-player board may move the player's win streak, which is in the outer scope's `GameModel`.
enum class GameModelSource { Own, OuterScope };

// Binds the rules of one board, and its `BoardCore`, into a scope of its own. The caller then binds a subclass of
// `CoreController` and the presentation (`IBoardView`, `ICoreGameAnimationController`, `IBlockersAnimationController`).
// It may also replace `IInteractionController` and `CoreBlockersController` by binding its own.
void InstallBoardRules(Scope& scope, GameModelSource gameModel = GameModelSource::Own);

}  // namespace Kelvo::Lumora::Game
