#include "meta/ladybug/lady_bug_installer.h"

#include "app/popups/level/i_level_stake.h"
#include "engine/runtime/scope.h"
#include "kit/time/time_model.h"
#include "meta/ladybug/controller/lady_bug_game_controller.h"
#include "meta/ladybug/controller/lady_bug_main_controller.h"
#include "meta/ladybug/controller/lady_bug_progress_controller.h"
#include "meta/ladybug/controller/lady_bug_tutorial_controller.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/network/lady_bug_event_receiver.h"
#include "meta/ladybug/network/lady_bug_sync_command.h"
#include "meta/ladybug/view/lady_bug_scene_view.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

// Between the event icons and the footer.
constexpr int ProgressCanvasLayer = 115;

// The bugs caught in this level, which a give-up loses.
class LadyBugProgressStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::LadyBugProgressBar; }
  bool MayLoseProgress() const override { return _bugs->capturedBugs > 0; }
  Task<bool> IsAtStake() override {
    co_return _bugs->capturedBugs > 0 && _ladyBugs->IsAnyLadyBugEventActive() && co_await _ladyBugs->AreAssetsReady();
  }
  int Count() const override { return _bugs->capturedBugs; }
  void LogPlayOn(int cost) override { _analytics->LogPlayOnProgressBar(_bugs->capturedBugs, cost); }
  void GiveUp() override {
    _analytics->LogPointLose(_bugs->capturedBugs);
    _bugs->PrepareForReuse();
  }

 private:
  Inject<LadyBugMatchModel> _bugs{this};
  Inject<ILadyBugMainController> _ladyBugs{this};
  Inject<ILadyBugAnalytics> _analytics{this};
};

// The ladybug league's multiplier streak, which a lost level ends.
class LadyBugLeagueStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::LadyBugLeague; }
  bool MayLoseProgress() const override { return Streak().has_value(); }
  std::optional<League::LeagueMultiplierViewData> Streak() const override {
    League::LeagueMultiplierViewData streak = _league->GetMultiplierDataForGamePopups();
    if (!streak.IsActive(_time->Now())) return std::nullopt;
    return streak;
  }
  Task<bool> IsPanelReady() override { return _ladyBugs->AreAssetsReady(); }
  void LogPlayOn(int cost) override { _analytics->LogPlayOnLeague(cost, "multiplier"); }

 private:
  Inject<ILadyBugLeagueController> _league{this};
  Inject<ILadyBugMainController> _ladyBugs{this};
  Inject<ILadyBugAnalytics> _analytics{this};
  Inject<Player::TimeModel> _time{this};
};

}  // namespace

void InstallLadyBug(Scope& main, Node& parent) {
  Node* overlay = parent.Find("OverlayCanvas");
  Node& canvas = (overlay ? *overlay : parent).AddChild("LadyBugProgressCanvas");
  canvas.SetLayer(ProgressCanvasLayer);
  canvas.SetAnchors({0, 0}, {1, 1});
  canvas.SetOffsets({});
  main.Bind<LadyBugModel>().Export();
  main.Bind<LadyBugProgressBarModel>().Export();
  main.Bind<LadyBugCacheHelper>();
  main.Bind<LadyBugSyncWebCommand>();
  main.Bind<LadyBugSyncTask>();
  main.Bind<LadyBugProgressEventReceiver, LiveEvents::ILiveEventReceiver>();
  main.Bind<LadyBugProgressController, ILadyBugProgressController, MainScene::IIconsPanelPart>(Ref(&canvas));
  main.Bind<LadyBugMainController, ILadyBugMainController, LiveEvents::IEventNetworkController, Game::ILevelLifecycle>()
      .Export();
}

void InstallLadyBugLevel(Scope& game, Node& content) {
  Node& scene = content.AddChild("LadyBugScene");
  game.BindInstance<ILadyBugSceneView>(scene.Add<LadyBugSceneView>());
  game.Bind<LadyBugTutorialController, ILadyBugTutorialController>(Ref(&content), Ref(&scene)).Export();
  game.Bind<LadyBugGameController, ILadyBugGameController, IBugMoveListener, Game::ILevelLifecycle>().Export();
  InstallLadyBugLevelStakes(game);
}

void InstallLadyBugLevelStakes(Scope& game) {
  game.Bind<LadyBugMatchModel>();
  game.Bind<LadyBugProgressStake, Popups::ILevelStake>();
  game.Bind<LadyBugLeagueStake, Popups::ILevelStake>();
}

}  // namespace Kelvo::Lumora::LadyBug
