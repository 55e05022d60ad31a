/*
 * Declares the duel feature's logger, which implements the feature's interface over two injected
 * models, one for the running event and one for the current match. The private helpers derive
 * words from those models and keep no state between calls.
 */
#pragma once

#include "analytics/analytics_base.h"
#include "meta/duel/i_duel_analytics.h"

namespace Kelvo::Lumora::Duel {
class DuelEventModel;
class DuelMatchModel;
}  // namespace Kelvo::Lumora::Duel

namespace Kelvo::Lumora::Analytics {

class DuelAnalytics final : public AnalyticsBase, public Duel::IDuelAnalytics {
 public:
  void OnIntroOpen() override;
  void OnDuelJoin() override;
  void OnDuelLevelStart(const Game::LevelModel& level) override;
  void OnDuelLevelEnd(const Game::GameModel& game, const Game::LevelModel& level) override;

 private:
  std::string GetBotType() const;
  std::string GetStarProgress() const;
  std::string GetResult() const;
  // Static because the reason depends on the given board alone, not on the event or match.
  static std::string ResolveGameFailReasons(const Game::GameModel& game);
  Parameter EventId() const;
  Parameter DuelId() const;

  Inject<Duel::DuelEventModel> _event{this};
  Inject<Duel::DuelMatchModel> _match{this};
};

}  // namespace Kelvo::Lumora::Analytics
