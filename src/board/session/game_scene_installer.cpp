/*
 * Wires up the scope of the game scene when the scene is installed. The board and its presentation
 * are bound first, then the scene's own views and the level flow, and last the features that build
 * on them: analytics, tutorials, the ladybug and the level popups. The views are nodes that
 * already exist in the scene and are bound as instances, whereas the flow classes are bound by
 * type and left to the scope to create.
 */
#include "analytics/i_level_analytics.h"
#include "app/popups/i_popup_controllers.h"
#include "app/popups/popups_installer.h"
#include "board/presentation/blockers/timer_blocker_view.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/boosters/boosters_view.h"
#include "board/presentation/scene/game_canvas_view.h"
#include "board/presentation/scene/game_icons_view.h"
#include "board/presentation/scene/level_background_view.h"
#include "board/presentation/scene/level_view.h"
#include "board/presentation/views/board_view.h"
#include "board/session/board_host.h"
#include "board/session/game_scene_controller.h"
#include "board/session/level_end_controller.h"
#include "board/session/level_result_listener.h"
#include "board/session/level_win_rewards.h"
#include "board/session/load_next_level_task.h"
#include "board/session/return_to_town_task.h"
#include "board/session/send_fail_level_task.h"
#include "board/session/single_player_board.h"
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/ladybug/lady_bug_installer.h"
#include "tutorials/tutorials_installer.h"

namespace Kelvo::Lumora::Game {

// Fills the scope of the scene "Game": one board, and the single-player flow around it. A feature adds one call at the
// end of `InstallBindings`. Its views go under `_content`, which is active only while the scene is open; the booster
// bar goes under `_boosters`, which slides in and out with the board.
class GameSceneInstaller final : public SceneInstaller {
 public:
  void InstallBindings(Scope& scope) override {
    InstallSinglePlayerBoard(scope);
    InstallBoardPresentation(scope, *_board);
    InstallSinglePlayerAnimations(scope);
    BindViews(scope);
    BindFlow(scope);

    Analytics::InstallLevelAnalytics(scope);
    Tutorials::InstallGameTutorials(scope, *_content);
    LadyBug::InstallLadyBugLevel(scope, *_content);
    Popups::InstallLevelPopups(scope);
  }

 private:
  // Binds references to the scene's child nodes, so they must not be used once the scene is gone.
  // The exported ones can also be reached from outside this scope; the level view, the clock, the
  // canvas and the container stay internal.
  void BindViews(Scope& scope) {
    scope.BindInstance<ILevelView>(Ref(_levelView.Get()));
    scope.BindInstance<ILevelBackgroundView>(Ref(_background.Get())).Export();
    scope.BindInstance<ITimerBlockerView>(Ref(_clock.Get()));
    scope.BindInstance<IBoostersView>(Ref(_boosterBar.Get())).Export();
    scope.BindInstance<IGameIconsView>(Ref(_icons.Get())).Export();
    scope.BindInstance<IGameCanvasView>(Ref(_canvas.Get()));
    // Bound as a plain Node, a type that many objects share, so the id is what tells it apart. A
    // consumer has to ask for the same id.
    scope.BindInstance(Ref(_boosters.Get())).WithId("BoostersContainer");
  }

  // A class listed with several interfaces is one object behind all of them, so
  // GameSceneController keeps a single set of flags whichever interface a caller holds.
  static void BindFlow(Scope& scope) {
    scope
        .Bind<GameSceneController, IGameControllerListener, IGameSceneController, IReturnTownListener,
              IReplayLevelListener>()
        .Export();
    scope.Bind<LevelEndController, ILevelEndController>().Export();
    scope.Bind<LevelLifecycleTable, ILevelLifecycleOrder>();
    scope.Bind<LevelResultListener, ILevelResultListener>().Export();
    // One host answers for all three interfaces, which BoostersController injects separately.
    scope.Bind<BoardHost, IBoardHost, IBoardAnalytics, IBoardTutorials>();
    scope.Bind<LevelWinRewards>();
    scope.Bind<LoadNextLevelTask>();
    scope.Bind<ReturnToTownTask>();
    scope.Bind<SendFailLevelTask>();
  }

  // The strings are the names of nodes in the scene and have to change together with them.
  Child<Node> _content{this, "Content"};
  Child<BoardView> _board{this, "Board"};
  Child<TimerBlockerView> _clock{this, "LevelClock"};
  Child<LevelView> _levelView{this, "LevelView"};
  Child<LevelBackgroundView> _background{this, "LevelBackground"};
  Child<GameCanvasView> _canvas{this, "GameCanvas"};
  Child<BoostersView> _boosterBar{this, "BoosterBar"};
  Child<GameIconsView> _icons{this, "GameIcons"};
  Child<Node> _boosters{this, "BoostersContainer"};
};

namespace {

// Constructing this constant during static initialisation registers the installer; nothing else in
// the file refers to it.
const ViewRegistration<GameSceneInstaller> Registration;

}  // namespace

}  // namespace Kelvo::Lumora::Game
