#pragma once

#include "analytics/analytics_base.h"
#include "meta/knights/i_knights_challenge_analytics.h"

namespace Kelvo::Lumora::Knights {
class KnightsChallengeModel;
class KnightsChallengeGameModel;
}  // namespace Kelvo::Lumora::Knights

namespace Kelvo::Lumora::Analytics {

// Reports the knights challenge; it reads the challenge's models, which the main scene makes, when it is called.
class KnightsChallengeAnalytics final : public AnalyticsBase, public Knights::IKnightsChallengeAnalytics {
 public:
  // The intro popup has been shown to a player outside a challenge, or to one in a challenge or with a result.
  void LogIntroOpen() override;
  void LogChallengeOpen() override;
  void LogInfoOpen() override;
  // A search found a valid opponent.
  void LogJoin(bool itsFree) override;
  // A won level's points reached the server.
  void LogPointWin(int wonLevel) override;
  void LogPointLose() override;
  void LogPlayOn(int cost) override;
  // The result popup has been shown.
  void LogWin() override { LogResult("kc_win", "Win", true); }
  void LogTie() override { LogResult("kc_tie", "Tie", true); }
  void LogLose() override { LogResult("kc_lose", "Lose", false); }

 private:
  void LogResult(const char* event, const char* label, bool withPrize);
  // "real", "bot", or empty for an opponent of no known kind.
  std::string GetOpponentData() const;
  Parameter EventId() const;
  Parameter ChallengeId() const;
  Parameter UserPoint() const;
  Parameter Point() const;

  Lazy<Knights::KnightsChallengeModel> _model{this};
  Lazy<Knights::KnightsChallengeGameModel> _gameModel{this};
};

}  // namespace Kelvo::Lumora::Analytics
