#pragma once

#include "analytics/analytics_base.h"
#include "meta/ladybug/i_lady_bug_analytics.h"

namespace Kelvo::Platform {
class IAnalyticsSdk;
}

namespace Kelvo::Lumora::LadyBug {
class LadyBugLeagueModel;
class LadyBugProgressBarModel;
}  // namespace Kelvo::Lumora::LadyBug

namespace Kelvo::Lumora::Analytics {

class FirebaseRecommendedAnalytics;

// Reports the ladybug event. The progress bar's events ("pe_") go straight to the analytics service, without waiting
// for its start or carrying the session; the league's ("lady_league_") go the usual way. The coins of the bar's steps
// and the league's result count as earnings.
class LadyBugAnalytics final : public AnalyticsBase, public LadyBug::ILadyBugAnalytics {
 public:
  static constexpr std::string_view EventType = "ladybug";

  void LogIntroPopupOpen() override;
  void LogRewardWon(const Shop::RewardList& rewards, int finalPoint) override;
  void LogPointWon(int point) override;
  void LogPointLose(int capturedBugs) override;
  void LogPlayOnProgressBar(int capturedBugs, int cost) override;
  void LogPlayOnLeague(int cost, std::string_view location) override;
  void LogIntroShown() override;
  void LogLeagueResultPanelsShown() override;
  void OnLeagueClaim() override;
  void OnLeagueScoreUpdate(int delta) override;
  void OnLeagueJoin() override;

 private:
  void SendDirect(const std::string& event, Platform::Parameters parameters, std::string_view log);
  Platform::Parameters Head() const;
  Parameter FinalPoint() const;
  // The step that a claim leaves the player on: every step of one claim reports the same.
  int StepAfterClaims() const;
  void EarnVirtualCurrency(const Shop::RewardList& rewards);
  void SendPlayOnProgressBar(int capturedBugs, int cost);
  // The league's events: the town, the level and the league's id first.
  Platform::Parameters LeagueHead() const;
  std::string LeagueHeadText(std::string_view event) const;
  Parameter RemainingTime() const;
  // The result's parameters, from the player's row of the ranking. The claim's report names the league as the claim
  // leaves it: the event's and the group's ids already cleared (0), the ranking and the streak still there.
  enum class ResultAction { Open, Click };
  Platform::Parameters Result(ResultAction action) const;
  std::string ResultText(ResultAction action) const;
  void EarnLeagueCurrencyEvents();

  Lazy<LadyBug::LadyBugProgressBarModel> _progressBar{this};
  Lazy<LadyBug::LadyBugLeagueModel> _league{this};
  Inject<Platform::IAnalyticsSdk> _sdk{this};
  Inject<FirebaseRecommendedAnalytics> _currency{this};
};

}  // namespace Kelvo::Lumora::Analytics
