#pragma once

#include "analytics/analytics_base.h"
#include "engine/runtime/signal_bus.h"

namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Kelvo::Lumora::Cards {
class ICardCollectionAnalytics;
}
namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceEventModel;
class CarRaceRewardModel;
class RaceModel;

// The race's usage events, and the coins and stars that its retries cost and its claims pay. It only reads.
class CarRaceAnalytics final : public Analytics::AnalyticsBase, public IInitializable, public IDisposable {
 public:
  void Initialize() override;
  void Dispose() override {}

  void LogEventStartPopup();
  void LogEventJoin();
  void LogRacePointIncrease(int increaseAmount);
  // "open", "click", "success" or "close"; "success" reports the race as it was at the tap.
  void LogEventRetryPopup(std::string_view action, const RaceModel& race);
  void LogCoinSpendEvent(int coinSpend);
  void LogEventLost();

  // The rival racers as "real_4;bot_2;bot_0"; the player's own is left out.
  static std::string GetOpponents(const RaceModel& race, int64_t myUserId = -1);

 private:
  void OnCarRaceClaim();
  void LogEventWin();
  int64_t RemainingHours() const;
  std::string Head(std::string_view event, int stage) const;
  // Town, level, event, stage, target, race and the own points, which most events begin with.
  Platform::Parameters RaceParameters(int64_t stage, int64_t targetNumber) const;
  static Platform::Parameters With(Platform::Parameters first, Platform::Parameters more);

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<CarRaceRewardModel> _rewardModel{this};
  Inject<Player::TimeModel> _time{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Inject<Cards::ICardCollectionAnalytics> _cardAnalytics{this};
  Inject<SignalBus> _signals{this};
};

}  // namespace Kelvo::Lumora::CarRace
