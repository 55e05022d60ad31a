// The words that analytics uses for the game's things. Each is empty for a kind that it has no word for.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>

#include "board/format/level_description.h"
#include "kit/rewards/cost_base_model.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Game {
class LevelModel;
}

namespace Kelvo::Lumora::Analytics::AnalyticsHelper {

template <class Items, class Describe>
std::string Join(const Items& items, std::string_view separator, Describe describe) {
  std::string text;
  std::string_view lead;
  for (const auto& item : items)
    text += fmt::format("{}{}", std::exchange(lead, separator), std::invoke(describe, item));
  return text;
}

// The word at an enumerator's place in a table.
template <class Enum, size_t Count>
std::string WordFor(Enum value, const char* const (&words)[Count]) {
  return static_cast<size_t>(value) < Count ? words[static_cast<size_t>(value)] : "";
}

constexpr int BoosterId(BoosterType type) { return static_cast<int>(type) - 1; }
// "booster_2"
std::string GetBoosterType(BoosterType type);

// As a reason for failing, and as an id.
std::string ResolveBlocker(Game::BlockerType type);
std::string ResolveBlockerId(Game::BlockerType type);

// A level's blockers: each kind's id with the number of its cells, then the tile makers' and the level clock's seconds;
// the ids and the values each joined by commas.
struct LevelBlockers {
  std::string ids;
  std::string values;
};
LevelBlockers GetLevelBlockersData(const Game::LevelModel& level);

std::string GetRewardName(const Shop::RewardBaseModel& reward);
// Infinite life counts in minutes.
int64_t GetRewardAmount(const Shop::RewardBaseModel& reward);
inline std::string GetRewardNames(const Shop::RewardList& rewards) { return Join(rewards, ";", GetRewardName); }
inline std::string GetRewardAmounts(const Shop::RewardList& rewards) { return Join(rewards, ";", GetRewardAmount); }

// A price as its value and its currency: ads by the number they require, a purchase by the store's price, coins by
// their amount; both empty for any other cost.
std::pair<std::string, std::string> GetPrice(const Shop::CostBaseModel& cost);

}  // namespace Kelvo::Lumora::Analytics::AnalyticsHelper
