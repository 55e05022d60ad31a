// The steps of the tutorials' funnels. None of their events has parameters of its own.
#pragma once

#include "analytics/analytics_base.h"
#include "app/player/unlocks/feature_unlock_model.h"
#include "board/model/booster_type.h"

namespace Kelvo::Lumora::Analytics {

// Each method names one step and leaves the prefix, the sending and the log line to `LogEvent`.
// Steps given here must therefore not begin with "tutorial_" themselves.
class TutorialAnalytics final : public AnalyticsBase {
 public:
  void SendTutorialStart() { LogEvent("start"); }
  void SendTutorialFirstTileTap() { LogEvent("first_tile_tap"); }
  void SendTutorialFirstTileMerge() { LogEvent("first_tile_merge"); }
  // Level 3 gives "tutorial_level_3_complete". The id goes into the event's name, so each level
  // has an event of its own.
  void SendTutorialLevelComplete(int id) { LogEvent("level_" + std::to_string(id) + "_complete"); }
  void SendTutorialLevelContinue(int id) { LogEvent("level_" + std::to_string(id) + "_continue"); }
  // Unlike the other continue steps, this one has no "_continue" at its end.
  void SendTutorialOrderTooltipContinue() { LogEvent("order_tooltip"); }

  void SendTutorialTownUnlock() { LogEvent("town_unlock"); }
  void SendTutorialTownContinue() { LogEvent("town_continue"); }
  void SendTutorialTownButtonTap() { LogEvent("town_button_tap"); }
  void SendTutorialTownArrive() { LogEvent("town_arrive"); }
  // The id is part of the name here too: 2 gives "tutorial_build_2".
  void SendTutorialBuild(int id) { LogEvent("build_" + std::to_string(id)); }
  void SendTutorialBuildNotEnough() { LogEvent("build_notEnough"); }
  void SendTutorialHammerPlay() { LogEvent("hammer_play"); }
  void SendTutorialHammerClose() { LogEvent("hammer_close"); }

  // Nothing is sent for `None`.
  void SendBoosterClaim(BoosterType type) { LogBoosterEvent(type, "_claim"); }
  void SendBoosterUse(BoosterType type) { LogBoosterEvent(type, "_use"); }

 private:
  // The event is "tutorial_" and the step.
  void LogEvent(const std::string& step);
  // The suffix must bring its own underscore, since it is joined directly to the booster's word.
  void LogBoosterEvent(BoosterType type, const char* suffix);
};

// These steps go straight to `Send`, so their names are written out in full with the prefix, and
// no log line is added here. The steps on the leaderboard scene begin with "tutorial_leaderboard",
// those before it with "tutorial_star".
class LeaderboardTutorialAnalytics final : public AnalyticsBase {
 public:
  void LogTutorialStartedEvent() { Send("tutorial_star_start"); }
  void LogStarsButtonClickedEvent() { Send("tutorial_star_click"); }
  void LogStarsPopupShownEvent() { Send("tutorial_star_popup"); }
  void LogStarsPopupButtonClickedEvent() { Send("tutorial_star_popup_click"); }
  void LogStarsPopupDismissedEvent() { Send("tutorial_star_popup_close"); }
  void LogLeaderboardSceneShownEvent() { Send("tutorial_leaderboard"); }
  void LogLeaderboardSceneTooltipClickedEvent() { Send("tutorial_leaderboard_click"); }
};

// As above, full names are passed to `Send`; all five share the prefix "tutorial_profile".
class ProfileAvatarTutorialAnalytics final : public AnalyticsBase {
 public:
  void LogProfileButtonOnMainMenuClickedEvent() { Send("tutorial_profile_click"); }
  void LogProfilePopupShownEvent() { Send("tutorial_profile_popup"); }
  void LogProfilePopupDetailsTooltipClickedEvent() { Send("tutorial_profile_continue"); }
  void LogProfilePopupAddMoreButtonClickedEvent() { Send("tutorial_profile_add_more"); }
  void LogProfilePopupShopViewTooltipClickedEvent() { Send("tutorial_profile_arrows"); }
};

class FeatureUnlockAnalytics final : public AnalyticsBase {
 public:
  void LogFeatureUnlockLevelEnd(Player::FeatureUnlockType type) {
    // Only the card collection has an event for the end of its unlock level; for every other
    // feature the call does nothing.
    if (type == Player::FeatureUnlockType::CardCollection) Send("tutorial_cc_levelEnd");
  }
};

}  // namespace Kelvo::Lumora::Analytics
