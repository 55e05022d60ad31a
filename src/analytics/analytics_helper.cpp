/*
 * Turns board and shop models into the short texts and numbers that the analytics events carry.
 * Enumerators become words through small tables or switches, while a level's blockers become two
 * comma-joined lists built from one vector. Reward names and amounts come from separate functions
 * that the header's joining helpers run over the same reward list, so the two results line up
 * place by place.
 */
#include "analytics/analytics_helper.h"

#include "app/shop/model/pm_purchase_model.h"
#include "board/model/level_model.h"

namespace Kelvo::Lumora::Analytics::AnalyticsHelper {

using enum Shop::PMPurchaseItemType;

std::string GetBoosterType(BoosterType type) { return fmt::format("booster_{0}", BoosterId(type)); }

// The enumerator's number is the index into the table, so value 3 gives "ice" here and "1" as its
// id below. Reordering the enum would silently change the reported words and ids.
std::string ResolveBlocker(Game::BlockerType type) { return WordFor(type, {"", "chain", "", "ice", "bomb", "grass"}); }

std::string ResolveBlockerId(Game::BlockerType type) { return WordFor(type, {"", "0", "2", "1", "5", "7", "6"}); }

LevelBlockers GetLevelBlockersData(const Game::LevelModel& level) {
  constexpr const char* TileMakerId = "3";
  constexpr const char* ClockId = "4";
  struct Count {
    std::string id;
    int value;
  };
  std::vector<Count> counts;
  for (const Game::BlockerType type : level.BlockerTypes()) {
    counts.push_back({ResolveBlockerId(type), static_cast<int>(level.CellsWithBlocker(type).size())});
  }
  if (!level.TileMakerCells().empty()) counts.push_back({TileMakerId, static_cast<int>(level.TileMakerCells().size())});
  if (const std::optional<int> seconds = level.Properties().timerSeconds) counts.push_back({ClockId, *seconds});
  // Both texts are joined from the same vector, so the n-th value belongs to the n-th id. Five
  // cells of id 1, two tile makers and a 90 second clock give "1,3,4" and "5,2,90".
  return {.ids = Join(counts, ",", &Count::id), .values = Join(counts, ",", &Count::value)};
}

std::string GetRewardName(const Shop::RewardBaseModel& reward) {
  switch (reward.type) {
    case Coin:
      return "coin";
    case Star:
      return "star";
    case Booster:
      return GetBoosterType(reward.boosterType);
    case Mod:
      return "life";
    case Avatar:
      return fmt::format("avatar_{0}", reward.bundleId);
    case Card:
      return WordFor(reward.cardPack->packType, {"none", "classic", "big", "jumbo"}) + "_cardPack";
    // The empty name pairs with the amount 0 that GetRewardAmount returns for these two types.
    case None:
    case Life:
      break;
  }
  return {};
}

int64_t GetRewardAmount(const Shop::RewardBaseModel& reward) {
  if (reward.type == None || reward.type == Life) return 0;
  // Rounds up, so a duration of 90 seconds counts as 2 minutes and a started minute is not lost.
  if (reward.type == Mod) return std::chrono::ceil<std::chrono::minutes>(reward.duration).count();
  // A card reward counts as at least one, even when its amount is 0.
  return reward.type == Card ? std::max<int64_t>(reward.amount, 1) : reward.amount;
}

std::pair<std::string, std::string> GetPrice(const Shop::CostBaseModel& cost) {
  switch (cost.type) {
    case Shop::CostType::Ad:
      return {std::to_string(cost.requiredAdWatchCount), "ad"};
    case Shop::CostType::Coin:
      return {std::to_string(cost.amount), "coin"};
    case Shop::CostType::Purchase:
      // Without a purchase item there is no product to read, so the price and currency stay empty.
      if (cost.purchaseItem) return {cost.purchaseItem->product.price, cost.purchaseItem->product.currency};
      return {};
    default:
      return {};
  }
}

}  // namespace Kelvo::Lumora::Analytics::AnalyticsHelper
