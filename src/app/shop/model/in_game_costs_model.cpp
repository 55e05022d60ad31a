/*
 * Writes each listed price over the stored one for its booster, skipping types that convert to
 * None, so None never becomes a key of _coins.
 */
#include "app/shop/model/in_game_costs_model.h"

#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Shop {

void InGameCostsModel::Update(const std::vector<std::unique_ptr<Wire::BoosterCostT>>& costs) {
  for (const auto& cost : costs) {
    const BoosterType type = RewardUnpackHelper::ConvertBoosterType(cost->booster_type);
    if (type != BoosterType::None) _coins[type] = cost->coin_cost;
  }
}

}  // namespace Kelvo::Lumora::Shop
