#pragma once

#include "analytics/analytics_base.h"
#include "analytics/firebase_recommended_analytics.h"
#include "meta/league/i_league_analytics.h"
#include "meta/league/model/league_leader_board_model.h"

namespace Kelvo::Lumora::League {

class LeagueModel;

// The tiered league's moments, each read from the models as they are when it is sent.
class LeagueAnalytics final : public Analytics::AnalyticsBase, public ILeagueAnalytics {
 public:
  void LogIntroShown();
  void LogPlayOn(int cost) override;
  // Nothing for less than a point.
  void OnScoreUpdate(int delta);
  void OnLeagueJoin();
  void LogLeagueResultPanelsShown();
  // Before the claim clears the league, so that it still names the finished league; then the coins and stars that the
  // player's place earned.
  void OnLeagueClaim();

  static std::string_view GetLeagueProgress(LeagueTransitionType transition);

 private:
  Platform::Parameters Common() const;
  Analytics::Parameter RemainingTime() const;
  Platform::Parameters Result() const;
  std::string CommonText() const;
  void EarnCurrencyEvents(const Shop::RewardList& rewards);

  Inject<LeagueModel> _league{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
};

}  // namespace Kelvo::Lumora::League
