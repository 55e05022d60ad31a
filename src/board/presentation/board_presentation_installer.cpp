/*
 * Fills a scope with what the presentation of a board needs. The first function binds the parts
 * that an existing board already owns as instances, followed by types for the scope to create; the
 * second adds the booster animations and puts an extended controller in the place of the basic
 * one.
 */
#include "board/presentation/board_presentation_installer.h"

#include "board/core/tileset_container.h"
#include "board/presentation/animation/animation_base.h"
#include "board/presentation/animation/blast_animation_controller.h"
#include "board/presentation/animation/core_game_animation_view.h"
#include "board/presentation/animation/move_animation_controller.h"
#include "board/presentation/animation/single_player_animation_controller.h"
#include "board/presentation/blockers/blockers_animation_controller.h"
#include "board/presentation/boosters/booster_animation_controllers.h"
#include "board/presentation/views/input_adapters.h"
#include "board/presentation/views/sprite_atlas_cache.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Game {

void InstallBoardPresentation(Scope& scope, BoardView& board) {
  // Bound under its interface, while the instances below go by their own types.
  scope.BindInstance<IBoardView>(Ref(&board));
  scope.BindInstance(Ref(&board.Grid()));
  scope.BindInstance(Ref(&board.Tray()));
  scope.BindInstance(Ref(&board.TileReturn()));
  scope.BindInstance(Ref(&board.Views()));
  scope.BindInstance(Ref(&board.Effects()));
  scope.Bind<SpriteAtlasCache>();
  scope.Bind<TilesetContainer>();
  // The types after the first are the ones under which the object can be asked for.
  scope.Bind<MobileInputAdapter, IInputAdapter>();

  scope.Bind<AnimationCommonParameters>();
  scope.Bind<TileAnimationSkipController>();
  scope.Bind<MoveAnimationController>();
  scope.Bind<ShiftAnimationController>();
  scope.Bind<BlastAnimationController>();
  scope.Bind<GlueBlockerAnimationController>();
  scope.Bind<BlockersAnimationController, IBlockersAnimationController>();
  scope.Bind<CoreGameAnimationView>();
  scope.Bind<CoreGameAnimationController, ICoreGameAnimationController>();
}

// Must run after the function above, because the last binding here takes over names that were
// bound there.
void InstallSinglePlayerAnimations(Scope& scope) {
  scope.Bind<ShuffleAnimationController>();
  scope.Bind<TileReturnAnimationController>();
  scope.Bind<MagicWandAnimationController>();
  scope.Bind<SinglePlayerGameAnimationView, ISinglePlayerGameAnimationView>();
  // Also bound as the basic controller and its interface, so code that asks for either gets the
  // one that knows boosters.
  scope.Bind<SinglePlayerAnimationController, CoreGameAnimationController, ICoreGameAnimationController,
             ISinglePlayerGameAnimationController>();
}

}  // namespace Kelvo::Lumora::Game
