/*
 * Keeps one stock per booster type in a fixed array, which the constructor fills in the order of
 * AllBoosterTypes. Lookups, amounts and rewards all end in the const GetBoosterModel, whose null
 * for an absent type turns into an amount of 0 or a skipped reward.
 */
#include "app/player/player_booster_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core.h"
#include "foundation/util/join_texts.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Player {

// Nothing stops the stock at zero: 3 with an addition of -5 becomes -2.
void BoosterModel::Update(int64_t addition) { amount = static_cast<int>(amount + int64_t{static_cast<int>(addition)}); }

// An Undo stock of 4 gives "0:4".
std::string BoosterModel::AnalyticsValue() const { return fmt::format("{0}:{1}", static_cast<int>(type) - 1, amount); }

std::string BoosterModel::ToString() const { return fmt::format("type: {0} amount: {1}", EnumName(type), amount); }

PlayerBoosterData::PlayerBoosterData() {
  std::ranges::transform(AllBoosterTypes, _boosters.begin(), [](BoosterType type) { return BoosterModel{type}; });
}

BoosterModel* PlayerBoosterData::GetBoosterModel(BoosterType type) {
  // Const can be cast away here because the array belongs to this non-const object.
  return const_cast<BoosterModel*>(std::as_const(*this).GetBoosterModel(type));
}

const BoosterModel* PlayerBoosterData::GetBoosterModel(BoosterType type) const {
  const auto found = std::ranges::find(_boosters, type, &BoosterModel::type);
  return found == _boosters.end() ? nullptr : &*found;
}

int PlayerBoosterData::Amount(BoosterType type) const {
  const BoosterModel* booster = GetBoosterModel(type);
  return booster ? booster->amount : 0;
}

void PlayerBoosterData::UpdateBoostersByRewards(std::span<const Shop::RewardBaseModel> rewards) {
  for (const auto& reward : rewards) {
    if (BoosterModel* booster = GetBoosterModel(reward.boosterType)) booster->Update(reward.amount);
  }
}

std::string PlayerBoosterData::ToString() const { return JoinTexts(_boosters, " "); }

}  // namespace Kelvo::Lumora::Player
