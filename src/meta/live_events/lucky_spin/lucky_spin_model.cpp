/*
 * Flattens the stages of a server response into one list with an entry per spin, and uses the
 * number of spins made as the index of the current entry. Update checks and rebuilds the list,
 * SpinCompleted moves one entry on, and InitPurchaseCostModel fills in the catalogue items that
 * store prices need before they can be charged. The current entry is a copy, so a change to the
 * list reaches it only through SetCurrentConfig.
 */
#include "meta/live_events/lucky_spin/lucky_spin_model.h"

#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

// An event with no more than this left counts as ended.
constexpr std::chrono::seconds LastMoments{3};

// Every spin needs its result, and every result a piece.
bool IsWellFormed(const Wire::LuckySpinConfigT& stage) {
  // A stage without spins adds no entries to the list, so its results do not matter.
  if (stage.spin_limit <= 0) return true;
  // Results beyond the spin limit are allowed and ignored. With 8 rewards and a limit of 3, the
  // results 2, 7, 0 pass, while an 8 among them fails.
  if (std::ssize(stage.results) < stage.spin_limit) return false;
  return std::ranges::all_of(stage.results.begin(), stage.results.begin() + stage.spin_limit,
                             [&](int result) { return result >= 0 && result < std::ssize(stage.rewards); });
}

}  // namespace

Shop::RewardBaseModel LuckySpinConfig::SpinReward() const {
  // A default entry has index 0 and no rewards, so the range check also covers the time before a
  // state has come.
  if (spinIndex < 0 || spinIndex >= std::ssize(rewards)) return {};
  return rewards[spinIndex];
}

bool LuckySpinConfig::Initialized() const {
  return !cost || cost->type != Shop::CostType::Purchase || cost->purchaseItem != nullptr;
}

void LuckySpinModel::Update(const Wire::LuckySpinStateResponseT* response, int cachedSpinCount) {
  if (!response) {
    _eligible = false;
    return;
  }
  hasState = true;
  const bool isWellFormed =
      std::ranges::all_of(response->stages, [](const auto& stage) { return IsWellFormed(*stage); });
  if (!isWellFormed) KelvoLogger::Error("[LuckySpinModel] a stage lacks results or points past its pieces");
  if (response->stages.empty() || !isWellFormed) {
    _eligible = false;
  } else {
    // Built aside and moved in at the end, so that a price that throws halfway leaves the former
    // list, event id and end date whole.
    std::vector<LuckySpinConfig> configs;
    try {
      for (const auto& stage : response->stages) {
        // Stages with limits of 2 and 3 give five entries, of which entries 0 and 2 open a stage.
        for (int spin = 0; spin < stage->spin_limit; ++spin) {
          configs.push_back({.cost = stage->cost ? Shop::CostHelper::CreateCostModel(*stage->cost) : std::nullopt,
                             .rewards = Shop::RewardUnpackHelper::UnpackReward(stage->rewards),
                             .newStep = spin == 0,
                             .spinIndex = stage->results[spin]});
        }
      }
    } catch (const std::exception& error) {
      // A price that the game cannot charge: the event is not offered.
      KelvoLogger::Error("[LuckySpinModel] {0}", FullText(error));
      _eligible = false;
      return;
    }
    _eligible = response->eligible;
    eventId = response->event_id;
    endDate = Player::SecondsAfter(_time->CountsFrom(), response->remaining_seconds);
    _configs = std::move(configs);
  }
  totalSpinCount = static_cast<int>(_configs.size());
  // With 4 stored here and 2 in the response, the model continues at 4 and asks for a sync; with 2
  // here and 4 there it takes 4 and asks for none.
  shouldSyncAfterResponse = response->spins < cachedSpinCount;
  currentSpinCount = std::max(cachedSpinCount, response->spins);
  SetCurrentConfig();
  KelvoLogger::Info(ToString());
}

void LuckySpinModel::SetCurrentConfig() {
  // After the last spin the count equals the list's size, and the current entry stays at that last
  // spin instead of running past the end.
  if (currentSpinCount >= 0 && currentSpinCount < std::ssize(_configs)) currentConfig = _configs[currentSpinCount];
}

void LuckySpinModel::SpinCompleted() {
  // This moves the current entry on, so WonReward has to be read before the call to get the reward
  // of the spin just made.
  ++currentSpinCount;
  SetCurrentConfig();
}

void LuckySpinModel::InitPurchaseCostModel(const Shop::PMPurchaseModel& purchaseModel) {
  const auto link = [&](LuckySpinConfig& config) {
    if (!config.cost || config.cost->type != Shop::CostType::Purchase) return true;
    const Services::PurchaseItem* product = purchaseModel.ProductBySku(config.cost->productId);
    if (!product) {
      KelvoLogger::Error("[LuckySpinModel] cannot found product by sku {0}", config.cost->productId);
      return false;
    }
    auto item = std::make_shared<Shop::PMPurchaseItem>();
    item->product = *product;
    config.cost->purchaseItem = std::move(item);
    return true;
  };
  for (LuckySpinConfig& config : _configs) {
    // Store prices after the missing product stay unlinked, and CostAvailable is false when their
    // turn comes.
    if (!link(config)) break;
  }
  // The current entry is a copy of its entry in the list.
  SetCurrentConfig();
}

bool LuckySpinModel::IsEventActive() const {
  // Exactly three seconds left already counts as ended.
  return _eligible && endDate - _time->Now() > LastMoments && totalSpinCount - currentSpinCount >= 1 &&
         !_configs.empty();
}

std::string LuckySpinModel::ToString() const {
  if (!_eligible) return "[LuckySpinModel] not eligible";
  const auto& cost = currentConfig.cost;
  return fmt::format(
      "[LuckySpinModel] EventId: {0}, EndDate: {1}, TotalSpinCount: {2}, CurrentSpinCount {3}, CostType: {4}, "
      "CostAmount: {5}",
      eventId, DateText(endDate), totalSpinCount, currentSpinCount, cost ? std::string(EnumName(cost->type)) : "",
      cost ? std::to_string(cost->amount) : "");
}

}  // namespace Kelvo::Lumora::LiveEvents
