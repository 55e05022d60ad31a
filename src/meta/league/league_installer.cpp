/*
 * Binds the league's model, network commands, controllers and level hooks into a scope, and
 * defines the small adapters through which levels and popups reach the league. The stake tells the
 * popups whether a streak is at risk, the entry draws that streak and plays its loss, and the
 * lifecycle passes a level's start and end to the main controller. The stake and the entry have an
 * installer of their own, so a scope can take them without the rest; the stake still needs the
 * main controller, the analytics and the clock from that scope.
 */
#include "meta/league/league_installer.h"

#include "app/popups/level/i_level_stake.h"
#include "app/popups/level/i_lost_content_entry.h"
#include "board/session/i_level_lifecycle.h"
#include "engine/runtime/scope.h"
#include "kit/time/time_model.h"
#include "meta/league/controller/league_analytics.h"
#include "meta/league/controller/league_down_popup_controller.h"
#include "meta/league/controller/league_icon_controller.h"
#include "meta/league/controller/league_main_controller.h"
#include "meta/league/controller/league_popup_controller.h"
#include "meta/league/i_event_league.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/event_league_receiver.h"
#include "meta/league/network/league_cache_helper.h"
#include "meta/league/network/league_commands.h"
#include "meta/league/network/league_network_controller.h"
#include "meta/league/view/league_multiplier_view.h"
#include "meta/live_events/i_event_intro.h"
#include "meta/live_events/i_live_event_receiver.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::League {
namespace {

constexpr std::string_view MultiplierStripKey = "LeagueMultiplierStrip";

// The multiplier streak, which a lost level ends.
class LeagueLevelStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::League; }
  // Uses the same test as Streak, so the popups are never told of a loss for which there is no
  // streak to show.
  bool MayLoseProgress() const override { return Streak().has_value(); }
  std::optional<LeagueMultiplierViewData> Streak() const override {
    LeagueMultiplierViewData streak = _league->GetMultiplierDataForGamePopups();
    // Judged against the game clock at each call, so the answer can change from a streak to none
    // between two calls.
    if (!streak.IsActive(_time->Now())) return std::nullopt;
    return streak;
  }
  Task<bool> IsPanelReady() override { return _league->AreAssetsReady(); }
  void LogPlayOn(int cost) override { _analytics->LogPlayOn(cost); }

 private:
  Inject<ILeagueMainController> _league{this};
  Inject<ILeagueAnalytics> _analytics{this};
  Inject<Player::TimeModel> _time{this};
};

// The strip of multipliers on the popups' panel of a streak, of this league or of another whose own cannot be drawn.
class LeagueStreakEntry final : public Object, public Popups::ILostContentEntry {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::League; }
  // The contents come by value, so they live in the coroutine's frame and the streak can still be
  // read after the wait for the strip. False means that nothing was drawn.
  Task<bool> Draw(Ref<Node> slot, Ref<Text> info, Popups::LostContents contents) override {
    if (!contents.streak) co_return false;
    const Ref<LeagueMultiplierView> strip =
        co_await Services::InstantiateComponent<LeagueMultiplierView>(*this, std::string(MultiplierStripKey), slot);
    // Without a strip the info text stays as it was, because it is set only after this check.
    if (!strip) co_return false;
    strip->Init(*contents.streak);
    // The text follows the league of the streak, not the league that draws it; a streak of a type
    // not named here gets the strip but leaves the text alone.
    if (contents.streak->leagueType == LeagueType::DefaultLeague) info->SetTerm("Popup/multiplier_reset_info");
    if (contents.streak->leagueType == LeagueType::LadyBugLeague) {
      info->SetTerm("LadyBug/lady_bug_league_multiplier_lose");
    }
    co_return true;
  }
  void PlayLoss(Node& slot) override {
    // Draw puts the strip directly under the slot, so looking at the direct children is enough.
    // Children without a strip are passed over, and an empty slot plays nothing.
    for (const Ref<Node>& child : slot.Children()) {
      if (auto* strip = child->TryGet<LeagueMultiplierView>()) strip->ResetAnim();
    }
  }
};

// What the league hears of a level. A level shown parks the streak and stores 1, so that a level which the game did
// not see end keeps no streak; a loss or an exit ends it.
class LeagueLevelLifecycle final : public Object, public Game::ILevelLifecycle {
 public:
  std::string_view LifecycleName() const override { return "League"; }
  void OnShowLevel() override { _league->OnLevelStarted(); }
  void OnLevelCompleted() override { _league->OnLevelCompleted(); }
  // Both ways of giving up a level, here and on a confirmed exit, reach the same call on the main
  // controller.
  void OnShowReplayPopup() override { _league->OnLevelFailed(); }
  void OnExitConfirmed() override { _league->OnLevelFailed(); }

 private:
  Inject<ILeagueMainController> _league{this};
};

}  // namespace

void InstallLeagueLevelStake(Scope& scope) {
  scope.Bind<LeagueLevelStake, Popups::ILevelStake>();
  scope.Bind<LeagueStreakEntry, Popups::ILostContentEntry>();
}

void InstallLeague(Scope& main) {
  main.Bind<LeagueModel>().Export();
  main.Bind<LeagueCacheHelper, ILeagueCacheHelper>();
  main.Bind<LeagueStateSyncRequestCommand>();
  main.Bind<FetchEventLeagueWebCommand>();
  main.Bind<ClaimAndExitRequestCommand>();
  // The first type is the one that is built and the others are those it is found by, so a class
  // wanted by its own name as well as by its interface appears twice.
  main.Bind<LeagueAnalytics, LeagueAnalytics, ILeagueAnalytics>().Export();
  main.Bind<LeagueNetworkController, ILeagueNetworkController, LiveEvents::IEventNetworkController>();
  main.Bind<LeagueIconController>();
  main.Bind<LeaguePopupController>();
  main.Bind<LeagueDownPopupController>();
  main.Bind<LeagueMainController, LeagueMainController, ILeagueMainController, ILeagueNetworkLister,
            LiveEvents::IEventIntro>()
      .Export();
  // Bound only here: a scope that installs just the stake does not pass its levels' starts and
  // ends to the league.
  main.Bind<LeagueLevelLifecycle, Game::ILevelLifecycle>();
  main.Bind<LeagueEventReceiver, LiveEvents::ILiveEventReceiver, IEventLeague>();
  // Brings in the stake and the entry too, so calling InstallLeagueLevelStake on the same scope as
  // well would bind them a second time.
  InstallLeagueLevelStake(main);
}

}  // namespace Kelvo::Lumora::League
