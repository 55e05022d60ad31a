/*
 * Wires the rules of one board into a scope: the models and the level generator, then input and
 * the main controllers, then the blocker controllers, and last the `BoardCore` through which the
 * caller reaches them. It runs no rule itself. Play can start only after the caller has added its
 * own bindings and built the scope.
 */
#include "board/core/board_core.h"

#include "board/blockers/bomb_blocker_controller.h"
#include "board/blockers/chain_blocker_controller.h"
#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/frog_blocker_controller.h"
#include "board/blockers/glue_blocker_controller.h"
#include "board/blockers/grass_blocker_controller.h"
#include "board/blockers/ice_blocker_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/core_interaction_controller.h"
#include "board/core/game_input.h"
#include "board/core/level_fail_controller.h"
#include "board/core/level_generator.h"
#include "board/core/tile_controller.h"
#include "board/core/view_tray_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/game_model.h"
#include "board/model/level_model_pool.h"
#include "board/model/next_level_model.h"
#include "board/model/tile_data_mapping_model.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Game {

void InstallBoardRules(Scope& scope, GameModelSource gameModel) {
  // With `OuterScope` nothing is bound here, so whoever injects `GameModel` gets the one of the
  // outer scope, and changes made by this board stay there.
  if (gameModel == GameModelSource::Own) scope.Bind<GameModel>();
  scope.Bind<NextLevelModel>();
  scope.Bind<LevelModel>();
  scope.Bind<LevelModelPool>();
  scope.Bind<CollectableAreaLogicModel>();
  scope.Bind<CollectableAreaViewModel>();
  scope.Bind<TileDataMappingModel>();
  scope.Bind<LevelGenerator>();

  scope.Bind<GameInputController>();
  scope.Bind<GameInputListener>();
  // Bound with its interface because `BoardCore` injects `IInteractionController`, not this class.
  scope.Bind<CoreInteractionController, IInteractionController>();
  scope.Bind<CollectableAreaController>();
  scope.Bind<ViewTrayController>();
  scope.Bind<TileController>();
  scope.Bind<TileMakerController>();
  scope.Bind<LevelFailController>();
  scope.Bind<GameRecorder>();

  scope.Bind<CoreBlockersController>();
  scope.Bind<ChainBlockerController>();
  scope.Bind<GlueBlockerController>();
  scope.Bind<IceBlockerController>();
  scope.Bind<BombBlockerController>();
  scope.Bind<GrassBlockerController>();
  scope.Bind<FrogBlockerController>();

  // `BoardCore` injects `CoreController` and `ICoreGameAnimationController`, which have no binding
  // here, so the caller has to bind both before it builds the scope.
  scope.Bind<BoardCore>().Eager();
}

}  // namespace Kelvo::Lumora::Game
