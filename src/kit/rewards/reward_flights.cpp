/*
 * Copies the shared settings once for each reward and then overwrites what depends on the reward
 * or on its company, so the values that `shared` has for those fields do not matter.
 */
#include "kit/rewards/reward_flights.h"

#include <algorithm>

namespace Kelvo::Lumora::MainScene {

std::vector<RewardAnimationParams> PlanFlights(const Shop::RewardList& rewards, const std::vector<Vec2>& positions,
                                               float cardPackScale, const RewardAnimationParams& shared) {
  constexpr float SpeedWithCardPack = 1.5f;
  const auto isCardPack = [](const Shop::RewardBaseModel& reward) {
    return reward.type == Shop::PMPurchaseItemType::Card;
  };
  // One pack speeds up the whole group, itself included.
  const float speed = std::ranges::any_of(rewards, isCardPack) ? SpeedWithCardPack : 1;
  std::vector<RewardAnimationParams> flights;
  for (size_t i = 0; i < rewards.size(); ++i) {
    RewardAnimationParams& flight = flights.emplace_back(shared);
    flight.reward = rewards[i];
    // There must be a position for each reward, as `at` throws when the list is shorter. Extra
    // positions are ignored.
    flight.spawnPoint = positions.at(i);
    flight.speed = speed;
    flight.initialScale = isCardPack(rewards[i]) ? cardPackScale : 1;
    flight.delay = isCardPack(rewards[i]) ? CardPackFlightDelay : 0;
  }
  return flights;
}

}  // namespace Kelvo::Lumora::MainScene
