/*
 * Binds the single-player board's rules into a scope and defines the small classes that only this
 * setup needs. They join the shared board code to the boosters, the tutorials and the host around
 * the board. A level passes through in two steps: `GenerateLevel` builds what `LoadLevelDataTask`
 * left in `NextLevelModel`, and `ShowLevel` then presents it. The local classes are in an unnamed
 * namespace, so other code reaches them through the types they are bound to.
 */
#include "board/session/single_player_board.h"

#include "board/blockers/timer_blocker_controller.h"
#include "board/boosters/booster_rules.h"
#include "board/core/board_core.h"
#include "board/core/board_presentation.h"
#include "board/core/core_interaction_controller.h"
#include "board/core/game_input.h"
#include "board/core/level_generator.h"
#include "board/model/game_model.h"
#include "board/model/next_level_model.h"
#include "board/session/board_surroundings.h"
#include "board/session/boosters_animation_controller.h"
#include "board/session/boosters_controller.h"
#include "board/session/i_level_controller.h"
#include "board/session/load_level_data_task.h"
#include "board/session/single_player_blockers_controller.h"
#include "board/session/single_player_core_controller.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Game {
namespace {

// Keeps three things in step: the board's own input, the booster buttons' input and the host.
// Switching one of them elsewhere would let them drift apart, for example boosters that answer
// while the board is locked.
class SinglePlayerInteractionController final : public CoreInteractionController {
 protected:
  void SetInteraction(bool isInteractable) override {
    CoreInteractionController::SetInteraction(isInteractable);
    if (isInteractable) {
      _boosters->UnblockBoosterInput();
    } else {
      _boosters->BlockBoosterInput();
    }
    _host->SetInteraction(isInteractable);
  }

 private:
  Inject<IBoostersController> _boosters{this};
  Inject<IBoardHost> _host{this};
};

// Reports a cell to the tutorials when the pointer is released and ignores the press, so one tap
// counts once.
class TutorialInputListener final : public AbstractInputListener {
 public:
  TutorialInputListener() : AbstractInputListener(InputListenerType::Tutorial) {}

  void OnPointerDown(int /*cellId*/) override {}
  void OnPointerUp(int cellId) override { _tutorials->OnCellUp(cellId); }

 private:
  Inject<IBoardTutorials> _tutorials{this};
};

// Generates and shows the level as two separate tasks, so that the caller can do other work
// between them.
class LevelController final : public Object, public ILevelController {
 public:
  Task<> GenerateLevel() override {
    // A level must have been loaded before this. As this is a coroutine, the exception reaches the
    // caller through the task.
    if (!_nextLevel->level) throw std::logic_error("No level has been loaded");
    // Stopped before generating, so that animations of the previous level do not run on into the
    // new board.
    _board->animations->StopAnimations();
    co_await _board->generator->GenerateLevel(*_nextLevel->level);
  }

  Task<> ShowLevel() override {
    _analytics->LevelStart(false);
    _boosters->UpdateBoosterStates();
    // The host gets true for a first start and false for a restart.
    co_await _host->PlayEntranceAnim(!_board->state->isRestart);
  }

 private:
  Inject<BoardCore> _board{this};
  Inject<NextLevelModel> _nextLevel{this};
  Inject<IBoostersController> _boosters{this};
  Inject<IBoardHost> _host{this};
  Inject<IBoardAnalytics> _analytics{this};
};

}  // namespace

void InstallSinglePlayerBoard(Scope& scope) {
  InstallBoardRules(scope, GameModelSource::OuterScope);
  InstallBoosterRules(scope);
  scope.Bind<SinglePlayerCoreController, CoreController>();
  scope.Bind<SinglePlayerInteractionController, IInteractionController>().Export();
  // Bound under the base type too, so shared code that asks for `CoreBlockersController` gets the
  // version with the clock and the tutorials.
  scope.Bind<SinglePlayerBlockersController, CoreBlockersController, ISinglePlayerBlockersController>();
  scope.Bind<TutorialInputListener>();

  // The blockers controller injects this same class as its clock, so the class itself must stay
  // bound along with its interface.
  scope.Bind<TimerBlockerController, ITimerBlockerController>().Export();
  scope.Bind<BoostersController, IBoostersController>().Export();
  scope.Bind<BoostersAnimationController>().Export();
  scope.Bind<LevelController, ILevelController>().Export();
  scope.Bind<LoadLevelDataTask>().Export();
}

}  // namespace Kelvo::Lumora::Game
