/*
 * Adds up a list of rewards and hands the sums to the player in one closing update.
 * ApplyRewardsList runs Fold over each reward: coins, lives and stars gather in Totals, while
 * boosters, infinite life and avatar bundles go to the player at once. A card pack goes to its
 * receiver, whose result counts as stars. The closing update runs even for an empty list.
 */
#include "app/shop/model/player_reward_applier.h"

#include <limits>

#include "app/player/player_model.h"
#include "engine/runtime/names.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/i_card_pack_receiver.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr int MaxStars = std::numeric_limits<uint16_t>::max();
constexpr int MaxLives = std::numeric_limits<int8_t>::max();

// The amount is clamped while still 64 bits wide, so the cast to int loses nothing and the sum of
// two values within the limit cannot overflow. With a limit of 65535, 65000 plus 1000 gives 65535.
int SaturatingAdd(int total, int64_t amount, int limit) {
  return std::clamp(total + static_cast<int>(std::clamp<int64_t>(amount, -limit, limit)), -limit, limit);
}

int64_t SaturatingAdd(int64_t total, int64_t amount) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(total, amount, &sum)) return sum;
  // Overflow needs both operands to have the same sign, so the sign of the amount tells which end
  // was passed.
  return amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// What a grant may add to a holding: never so much taken that it falls below zero, nor so much given that it overflows.
int64_t Within(int64_t addition, int64_t holding, int64_t limit) {
  // Bringing the holding into range first keeps limit - holding from overflowing. With 30 held, an
  // addition of -50 becomes -30.
  holding = std::clamp<int64_t>(holding, 0, limit);
  return std::clamp(addition, -holding, limit - holding);
}

}  // namespace

struct PlayerRewardApplier::Totals {
  int64_t coins = 0;
  int lives = 0;
  int stars = 0;
};

void PlayerRewardApplier::ApplyRewardsList(std::span<const RewardBaseModel> rewards) {
  Totals totals;
  for (const auto& reward : rewards) Fold(reward, totals);
  _player->Update({.coinToAdd = Within(totals.coins, _player->Coin(), std::numeric_limits<int64_t>::max()),
                   .starToAdd = std::clamp(totals.stars, -_player->Star(), MaxStars - _player->Star()),
                   .lifeToAdd = totals.lives,
                   .modsChanged = true});
}

void PlayerRewardApplier::Fold(const RewardBaseModel& reward, Totals& totals) {
  switch (reward.type) {
    case PMPurchaseItemType::None:
      break;
    case PMPurchaseItemType::Life:
      totals.lives = SaturatingAdd(totals.lives, reward.amount, MaxLives);
      KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add life: {0}", reward.amount);
      break;
    case PMPurchaseItemType::Coin:
      totals.coins = SaturatingAdd(totals.coins, reward.amount);
      KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add Coin: {0}", reward.amount);
      break;
    case PMPurchaseItemType::Star:
      totals.stars = SaturatingAdd(totals.stars, reward.amount, MaxStars);
      KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add Star: {0}", reward.amount);
      break;
    case PMPurchaseItemType::Booster:
      AddBoosters(reward);
      break;
    case PMPurchaseItemType::Mod:
      _player->ExtendInfiniteLife(reward.duration);
      KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Apply Infinite Life: Duration:{0}", reward.duration.count());
      break;
    case PMPurchaseItemType::Avatar:
      AddAvatarBundle(reward.bundleId);
      break;
    case PMPurchaseItemType::Card:
      // A card reward without its pack is skipped, since there is nothing to hand to the receiver.
      if (reward.cardPack)
        totals.stars = SaturatingAdd(totals.stars, _cardPacks->ReceiveCardPack(*reward.cardPack), MaxStars);
      break;
    default:
      KelvoLogger::Warn("[PlayerModel] [ApplyRewards] - Unexpected reward type:{0}", EnumName(reward.type));
  }
}

// Saved with the rest of the grant, so that a purchase that paid for it keeps it across a kill.
void PlayerRewardApplier::AddAvatarBundle(int bundleId) {
  // Works on a copy, since the update takes the complete list of owned bundles and not just the
  // new one. A bundle already owned, or an id of zero or less, ends here without an update.
  std::vector<int> owned = _player->AvatarData().playerAvatarBundleIds;
  if (bundleId <= 0 || std::ranges::find(owned, bundleId) != owned.end()) return;
  owned.push_back(bundleId);
  _player->UpdateBundlesWithNetwork(std::move(owned));
  KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add Avatar Bundle: {0}", bundleId);
}

void PlayerRewardApplier::AddBoosters(const RewardBaseModel& reward) {
  Player::BoosterModel* booster = _player->PlayerBooster().GetBoosterModel(reward.boosterType);
  if (!booster) {
    KelvoLogger::Warn("[PlayerModel] [ApplyRewards] - Skipped {0} boosters of an unknown type", reward.amount);
    return;
  }
  // Passes an addition bounded by the stock held: with 3 held and an amount of -5, it passes -3.
  // The log below still shows the amount asked for.
  booster->Update(Within(reward.amount, booster->amount, std::numeric_limits<int>::max()));
  KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add Booster {0} Amount:{1}", EnumName(reward.boosterType),
                    reward.amount);
}

}  // namespace Kelvo::Lumora::Shop
