#include "meta/offers/tasks/endless_offer_tasks.h"

#include "meta/offers/controller/endless_offer_claims.h"

namespace Kelvo::Lumora::Offers {

Task<Shop::RewardList> BuyFreeEndlessOfferTask::Execute(int64_t offerId, int cell, std::optional<int> reachedChest) {
  _offerId = offerId;
  _cell = cell;
  _reachedChest = reachedChest;
  return Execute();
}

Task<Shop::RewardList> BuyFreeEndlessOfferTask::Execute() {
  _rewards.clear();
  // Written down before it is sent, and crossed off in the save that grants it.
  std::optional<Shop::RewardList> granted = co_await _claims->ClaimFreeCell(_offerId, _cell, _reachedChest);
  if (granted) _rewards = std::move(*granted);
  co_return _rewards;
}

Task<bool> EndlessOfferOpenChestTask::Execute(int chestIndex, int64_t offerId) {
  _chestIndex = chestIndex;
  _offerId = offerId;
  return Execute();
}

Task<bool> EndlessOfferOpenChestTask::Execute() {
  _chestRewardResult.clear();
  std::optional<Shop::RewardList> granted = co_await _claims->ClaimChest(_offerId, _chestIndex);
  if (!granted) co_return false;
  _chestRewardResult = std::move(*granted);
  co_return true;
}

}  // namespace Kelvo::Lumora::Offers
