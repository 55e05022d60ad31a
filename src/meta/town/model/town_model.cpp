/*
 * Combines a town's designed data with the player's progress and answers questions about prices,
 * steps and affordability. Update must come first, since it rebuilds the items at level 0;
 * SetUserData then puts the levels on them. Totals are worked out from the items on each call, so
 * a level changed through Items() shows in the next answer. The prices rely on a level between 0
 * and the number of costs, where costs[level] is the next step's price.
 */
#include "meta/town/model/town_model.h"

#include "app/player/schemas/town_data_generated.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/join_texts.h"

namespace Kelvo::Lumora::Town {
namespace {

constexpr int DefaultStepsPerItem = 5;

// std::invoke accepts a pointer to a method as well as to a field, which lets CurrentStep pass
// &TownItemModel::level.
template <class Measure>
int Sum(const std::vector<TownItemModel>& items, Measure measure) {
  int sum = 0;
  for (const auto& item : items) sum += std::invoke(measure, item);
  return sum;
}

}  // namespace

std::string TownKey(int townId) { return fmt::format("Town_{0}", townId); }
std::string TownDataKey(int townId) { return fmt::format("TownData_{0}", townId); }

// With costs 2, 3, 5, level 0 gives 2 and level 2 gives 3. An item without costs gives 0.
int TownItemModel::CurrentPrice() const { return costs.empty() ? 0 : costs[std::max(level - 1, 0)]; }

// The check keeps the index inside the costs: with 2, 3, 5, level 1 reads costs[1] = 3, while
// level 3 falls back to the last price, 5.
int TownItemModel::UpgradePrice() const { return ReachedMaxLevel() ? CurrentPrice() : costs[level]; }

// With costs 2, 3, 5 at level 1 this is 3 + 5 = 8. The int 0 makes the sum an int, so it does not
// wrap at 255 as the byte-sized costs would.
int TownItemModel::CompletePrice() const { return std::accumulate(costs.begin() + level, costs.end(), 0); }

std::string TownItemModel::ToString() const {
  return fmt::format("{{Id: {0}, Level:{1}, MaxLevel: {2}}}", id, level, MaxLevel());
}

void TownModel::Update(ByteSpan townData) {
  // The check comes before any access, because reading a FlatBuffers record with bad offsets could
  // leave the buffer. Unpacking copies the values, so the bytes need not outlive the call.
  flatbuffers::Verifier verifier(townData.data(), townData.size());
  if (!verifier.VerifyBuffer<Save::Town>()) throw std::invalid_argument("The town data is not a well-formed record");
  Save::TownT town;
  flatbuffers::GetRoot<Save::Town>(townData.data())->UnPackTo(&town);

  _id = town.id;
  _assetId = town.asset_id;
  _items.clear();
  for (const auto& item : town.items) _items.push_back({.id = item->id, .costs = item->costs});
  _rewards.clear();
  for (const auto& reward : town.reward) {
    // A reward that is not a booster yields null here and is kept as BoosterType::None with its
    // amount.
    const Save::BoosterT* booster = reward->reward_type.AsBooster();
    _rewards.push_back({booster ? static_cast<BoosterType>(booster->data.type) : BoosterType::None, reward->amount});
  }
}

void TownModel::SetUserData(const Player::UserTownData& progress) {
  // The levels may come from the server, and index the costs.
  for (size_t index = 0; index < _items.size(); ++index) {
    // Items without a saved level start at 0 and levels without an item are ignored. A saved 7 for
    // an item with 5 costs becomes 5.
    const int level = index < progress.levels.size() ? progress.levels[index] : 0;
    _items[index].level = std::min(level, _items[index].MaxLevel());
  }
}

std::vector<uint8_t> TownModel::Levels() const {
  std::vector<uint8_t> levels;
  for (const auto& item : _items) levels.push_back(static_cast<uint8_t>(item.level));
  return levels;
}

int TownModel::GetRemainingUpgrade() const { return Sum(_items, &TownItemModel::GetRemainingUpgrade); }

int TownModel::CurrentStep() const { return Sum(_items, &TownItemModel::level); }

int TownModel::TotalStepToComplete() const {
  // Takes the first item's number of steps for all items. The default stands in while there are no
  // items or the first has no costs, so the total is not 0 then.
  const bool hasCosts = !_items.empty() && !_items.front().costs.empty();
  return Player::TownItemCount * (hasCosts ? _items.front().MaxLevel() : DefaultStepsPerItem);
}

int TownModel::RemainingCostToCompleteCurrentTown() const { return Sum(_items, &TownItemModel::CompletePrice); }

std::vector<uint8_t> TownModel::GetAllUpgradeCosts() const {
  std::vector<uint8_t> costs;
  for (const auto& item : _items) costs.insert(costs.end(), item.costs.begin() + item.level, item.costs.end());
  return costs;
}

int TownModel::HowManyItemsCanBeUpgradedWith(int hammerCount) const {
  if (hammerCount == 0) return 0;
  std::vector<uint8_t> costs = GetAllUpgradeCosts();
  std::ranges::sort(costs);
  int steps = 0;
  // Cheapest first gives the highest count. With steps of 3, 1 and 2 and 4 hammers, 1 and 2 are
  // paid, 1 hammer is left, the 3 does not fit, and the result is 2.
  for (const int cost : costs) {
    hammerCount -= cost;
    if (hammerCount < 0) break;
    ++steps;
  }
  return steps;
}

bool TownModel::CanBuildAnyItem(int hammerBalance) const {
  const auto item = std::ranges::find_if(_items, [&](const auto& each) { return each.CanUpgradeItem(hammerBalance); });
  if (item == _items.end()) return false;
  KelvoLogger::Info("[TownModel][CanBuildAnyItem], itemPrice: {0}, startBalance: {1}", item->UpgradePrice(),
                    hammerBalance);
  return true;
}

std::string TownModel::ItemLevels() const {
  std::string text;
  for (const auto& item : _items) text += fmt::format("{0},", item.level);
  return text;
}

std::string TownModel::ToString() const {
  return fmt::format("Id: {0}, AssetId: {1}, NextTownId:{2}, Items: [{3}]", _id, _assetId, NextTownId(),
                     JoinTexts(_items, ", "));
}

}  // namespace Kelvo::Lumora::Town
