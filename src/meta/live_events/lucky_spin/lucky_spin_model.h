#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/cost_base_model.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Shop {
class PMPurchaseModel;
}

namespace Kelvo::Lumora::LiveEvents {

// One spin: its price, the rewards on the wheel's pieces, and the piece that the server drew for it.
struct LuckySpinConfig {
  // The reward that this spin wins; empty for the entry of no event.
  Shop::RewardBaseModel SpinReward() const;
  // False for a store-purchase price whose catalogue item is not linked yet.
  bool Initialized() const;

  std::optional<Shop::CostBaseModel> cost;
  Shop::RewardList rewards;
  // The first spin of a stage.
  bool newStep = false;
  int spinIndex = 0;
};

// The lucky spin event: a wheel spun a limited number of times, stage after stage at a price each, on results that
// the server has drawn in advance.
class LuckySpinModel final : public Object {
 public:
  // `cachedSpinCount` is what this device stored for the response's event. A null response ends eligibility; a
  // malformed one is refused as a whole and ends it too.
  void Update(const Wire::LuckySpinStateResponseT* response, int cachedSpinCount);
  // Links the store-purchase prices to the catalogue, up to the first product that it lacks.
  void InitPurchaseCostModel(const Shop::PMPurchaseModel& purchaseModel);
  // One spin has been made.
  void SpinCompleted();
  void SetCurrentConfig();

  bool IsEventActive() const;
  bool CostAvailable() const { return currentConfig.Initialized(); }
  Shop::RewardBaseModel WonReward() const { return currentConfig.SpinReward(); }
  std::string ToString() const;

  int totalSpinCount = 0;
  int currentSpinCount = 0;
  int64_t eventId = 0;
  DateTime endDate = MinDateTime;
  LuckySpinConfig currentConfig;
  // A state has come, from the server or from the cache.
  bool hasState = false;
  // The last response held fewer spins than this device had stored, so the count is sent again.
  bool shouldSyncAfterResponse = false;

 private:
  Inject<Player::TimeModel> _time{this};
  std::vector<LuckySpinConfig> _configs;
  bool _eligible = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
