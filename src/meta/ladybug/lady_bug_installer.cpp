/*
 * Wires the ladybug events into two scopes: the town's controllers, models and network parts into
 * the main one, a board's bug and its stakes into the game one. The small classes in front of the
 * install functions are adapters. They hand the caught bugs and the league's streak to the popups
 * of a lost level, and pass level events on to the league. The adapters keep no state: the bugs
 * live in `LadyBugMatchModel`, the streak behind `ILadyBugLeagueController`. The game scope's
 * stakes inject controllers that `InstallLadyBug` binds in the main scope.
 */
#include "meta/ladybug/lady_bug_installer.h"

#include <algorithm>

#include "app/popups/level/i_level_stake.h"
#include "app/popups/level/i_lost_content_entry.h"
#include "board/session/i_level_lifecycle.h"
#include "engine/runtime/scope.h"
#include "kit/time/time_model.h"
#include "meta/ladybug/controller/lady_bug_game_controller.h"
#include "meta/ladybug/controller/lady_bug_main_controller.h"
#include "meta/ladybug/controller/lady_bug_progress_controller.h"
#include "meta/ladybug/controller/lady_bug_reward_animation_controller.h"
#include "meta/ladybug/controller/lady_bug_tutorial_controller.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/network/lady_bug_event_receiver.h"
#include "meta/ladybug/network/lady_bug_sync_command.h"
#include "meta/ladybug/view/jar_popup_view.h"
#include "meta/ladybug/view/lady_bug_scene_view.h"
#include "meta/league/i_event_league.h"
#include "meta/league/lady_bug/lady_bug_league_controller.h"
#include "meta/league/lady_bug/lady_bug_league_icon_controller.h"
#include "meta/league/lady_bug/lady_bug_league_network.h"
#include "meta/league/lady_bug/lady_bug_league_popup_controller.h"
#include "meta/live_events/i_event_intro.h"
#include "meta/live_events/i_live_event_receiver.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

// Between the event icons and the footer.
constexpr int ProgressCanvasLayer = 115;
constexpr std::string_view JarPopupViewKey = "JarPopupView";

// The bugs caught in this level, which a give-up loses.
class LadyBugProgressStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::LadyBugProgressBar; }
  // Looks at the count alone and can answer at once; `IsAtStake` also asks for a running event and
  // for the art.
  bool MayLoseProgress() const override { return _bugs->capturedBugs > 0; }
  Task<bool> IsAtStake() override {
    // The order matters: the assets are awaited only when a bug was caught and an event runs, so a
    // level without a catch gets its answer without waiting.
    co_return _bugs->capturedBugs > 0 && _ladyBugs->IsAnyLadyBugEventActive() && co_await _ladyBugs->AreAssetsReady();
  }
  int Count() const override { return _bugs->capturedBugs; }
  void LogPlayOn(int cost) override { _analytics->LogPlayOnProgressBar(_bugs->capturedBugs, cost); }
  void GiveUp() override {
    // The loss is logged before the reset, which sets `capturedBugs` to 0. With three bugs caught
    // the log gets 3; the other way round it would get 0.
    _analytics->LogPointLose(_bugs->capturedBugs);
    _bugs->PrepareForReuse();
  }

 private:
  Inject<LadyBugMatchModel> _bugs{this};
  Inject<ILadyBugMainController> _ladyBugs{this};
  Inject<ILadyBugAnalytics> _analytics{this};
};

// The jar of the caught bugs on the popups' panel `Events`, while they are at stake.
class LadyBugJarEntry final : public Object, public Popups::ILostContentEntry {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::LadyBugProgressBar; }
  Task<bool> Draw(Ref<Node> slot, Ref<Text> info, Popups::LostContents contents) override {
    // The count comes from `contents`, not from the match model, so a reset by `GiveUp` does not
    // change what is drawn. The entry also stays out when the popup's events do not list the
    // progress bar, even if bugs were caught.
    if (contents.capturedBugs <= 0 || std::ranges::count(contents.events, Content()) == 0) co_return false;
    const Ref<JarPopupView> jar =
        co_await Services::InstantiateComponent<JarPopupView>(*this, std::string(JarPopupViewKey), slot);
    // `info` is written only once the jar exists, so each return of false leaves the slot's text
    // as it was.
    if (!jar) co_return false;
    jar->Init(contents.capturedBugs);
    info->SetTerm("Popup/lady_bug_lose_info");
    co_return true;
  }
};

// The ladybug league's multiplier streak, which a lost level ends.
class LadyBugLeagueStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::LadyBugLeague; }
  bool MayLoseProgress() const override { return Streak().has_value(); }
  // An inactive streak becomes an empty optional, so whoever gets a value need not check the time
  // again. Activity is judged at the moment of the call: a streak that runs out while a popup is
  // open is gone at the next call.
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

// What the ladybug league hears of a level. A level shown parks the streak and stores 1, so that a level which the
// game did not see end keeps no streak; a loss ends it, and an exit keeps the 1 stored at the start.
class LadyBugLeagueLevelLifecycle final : public Object, public Game::ILevelLifecycle {
 public:
  std::string_view LifecycleName() const override { return "LadyBugLeague"; }
  void OnShowLevel() override { _league->OnLevelStarted(); }
  void OnLevelCompleted() override { _league->OnLevelCompleted(); }
  void OnShowReplayPopup() override { _league->OnLevelFailed(); }

 private:
  Inject<ILadyBugLeagueController> _league{this};
};

// The popup controller gets `parent` itself, not the progress bar's canvas.
// `LadyBugLeagueLevelLifecycle` reaches the league through `ILadyBugLeagueController`, so that
// interface has to stay among the controller's bindings, as it must for the stake in the game
// scope.
void InstallLadyBugLeague(Scope& main, Node& parent) {
  main.Bind<LadyBugLeagueModel>().Export();
  main.Bind<LadyBugLeagueCacheHelper>();
  main.Bind<LadyBugLeagueNetworkController, LadyBugLeagueNetworkController, LiveEvents::IEventNetworkController>();
  main.Bind<LadyBugLeagueEventReceiver, LiveEvents::ILiveEventReceiver, League::IEventLeague>();
  main.Bind<LadyBugLeagueIconController>();
  main.Bind<LadyBugLeaguePopupController>(Ref(&parent));
  main.Bind<LadyBugLeagueController, ILadyBugLeagueController, LiveEvents::IEventIntro>().Export();
  main.Bind<LadyBugLeagueLevelLifecycle, Game::ILevelLifecycle>();
}

}  // namespace

void InstallLadyBug(Scope& main, Node& parent) {
  Node* overlay = parent.Find("OverlayCanvas");
  // Without an "OverlayCanvas" the bar's canvas goes straight under `parent`, so the progress
  // controller gets a canvas either way.
  Node& canvas = (overlay ? *overlay : parent).AddChild("LadyBugProgressCanvas");
  canvas.SetLayer(ProgressCanvasLayer);
  // Anchored to opposite corners, the canvas follows the size of its parent.
  canvas.SetAnchors({0, 0}, {1, 1});
  canvas.SetOffsets({});
  main.Bind<LadyBugModel>().Export();
  main.Bind<LadyBugProgressBarModel>().Export();
  main.Bind<LadyBugCacheHelper>().Export();
  main.Bind<LadyBugSyncWebCommand>();
  main.Bind<LadyBugSyncTask>();
  main.Bind<LadyBugProgressEventReceiver, LiveEvents::ILiveEventReceiver>();
  main.Bind<LadyBugRewardAnimationController>();
  main.Bind<LadyBugProgressController, ILadyBugProgressController, MainScene::IIconsPanelPart>(Ref(&canvas));
  // One class answers for the network, the intro and the level's lifecycle, so each of these
  // interfaces has to be listed here for its callers to find it.
  main.Bind<LadyBugMainController, ILadyBugMainController, LiveEvents::IEventNetworkController, LiveEvents::IEventIntro,
            Game::ILevelLifecycle>()
      .Export();
  InstallLadyBugLeague(main, parent);
}

// The scene node comes first, because the view is bound as a finished instance and the tutorial
// takes the node as an argument. The game controller is bound as `IBugMoveListener` too, which is
// the interface that hears of the end of a flight and of a tap on the jar.
void InstallLadyBugLevel(Scope& game, Node& content) {
  Node& scene = content.AddChild("LadyBugScene");
  game.BindInstance<ILadyBugSceneView>(scene.Add<LadyBugSceneView>());
  game.Bind<LadyBugTutorialController, ILadyBugTutorialController>(Ref(&content), Ref(&scene)).Export();
  game.Bind<LadyBugGameController, ILadyBugGameController, IBugMoveListener, Game::ILevelLifecycle>().Export();
  // This also binds `LadyBugMatchModel`, which nothing above has done.
  InstallLadyBugLevelStakes(game);
}

// Needs no scene node. Installed alone, it has a match model that starts with 0 bugs, so the
// progress stake reports nothing to lose until something raises `capturedBugs`.
void InstallLadyBugLevelStakes(Scope& game) {
  game.Bind<LadyBugMatchModel>();
  game.Bind<LadyBugProgressStake, Popups::ILevelStake>();
  game.Bind<LadyBugLeagueStake, Popups::ILevelStake>();
  game.Bind<LadyBugJarEntry, Popups::ILostContentEntry>();
}

}  // namespace Kelvo::Lumora::LadyBug
