/*
 * Registers the leaderboard's model, server commands, controllers and tutorial in the main scene's
 * scope, along with the menu entry that opens the scene. The model, the main controller and the
 * analytics are exported because the leaderboard scene's controller injects them while its own
 * installer does not bind them.
 */
#include "meta/leaderboard/leaderboard_installer.h"

#include "engine/runtime/scope.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/leaderboard/controller/leaderboard_analytics.h"
#include "meta/leaderboard/controller/leaderboard_icon_controller.h"
#include "meta/leaderboard/controller/leaderboard_main_controller.h"
#include "meta/leaderboard/i_leaderboard_analytics.h"
#include "meta/leaderboard/network/leaderboard_commands.h"
#include "meta/leaderboard/tutorial/leaderboard_tutorial.h"
#include "meta/main_scene/i_main_menu_item.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

// The menu checks the connection before it opens the leaderboard.
class LeaderboardMenuEntry final : public Object, public MainScene::IMainMenuEntry {
 public:
  MainScene::MenuEntry Entry() const override { return MainScene::MenuEntry::Leaderboard; }
  Task<> ShowInternalFromMenu(std::function<void()>) override {
    // The click is logged only after the opening has succeeded, so a failed attempt does not count
    // as a visit.
    if (co_await _openScene->ExecuteOpenScene("Leaderboard")) _analytics->LeaderboardClick("menu");
  }

 private:
  Inject<Cards::IOpenSceneTask> _openScene{this};
  Inject<ILeaderboardAnalytics> _analytics{this};
};

}  // namespace

void InstallLeaderboard(Scope& main, Node& parent) {
  main.Bind<LeaderboardMenuEntry, MainScene::IMainMenuEntry>();
  main.Bind<LeaderboardModel>().Export();
  main.Bind<LeaderboardSyncCommand>();
  main.Bind<LeaderboardFetchCommand>();
  main.Bind<LeaderboardFetchWeeklyStateCommand>();
  main.Bind<LeaderboardClaimRewardCommand>();
  // One binding under three types, so that the hub's calls and the scene's reach the same
  // controller.
  main.Bind<LeaderboardMainController, LeaderboardMainController, ILeaderboardNetwork,
            LiveEvents::IEventNetworkController>()
      .Export();
  main.Bind<LeaderboardAnalytics, ILeaderboardAnalytics>().Export();
  main.Bind<OpenLeaderboardSceneTask, IOpenLeaderboardSceneTask>().Export();
  main.Bind<LeaderboardIconController, MainScene::IFooterIconController>().Eager();
  main.Bind<LeaderboardTutorialMainController, ILeaderboardTutorialMainController, Game::ILevelLifecycle>();
  // The node is a constructor argument, which the helper hands to its overlay base as the parent.
  main.Bind<LeaderboardTutorialHelper>(Ref(&parent));
}

}  // namespace Kelvo::Lumora::Leaderboard
