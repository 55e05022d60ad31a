/*
 * Runs the two kinds of claim on an endless offer, a free cell and a checkpoint's chest. The
 * overload with parameters stores them in members and calls the plain `Execute`, which passes them
 * to the claims object and keeps the result in a member as well, so a second call would overwrite
 * a running one.
 */
#include "meta/offers/tasks/endless_offer_tasks.h"

#include "meta/offers/controller/endless_offer_claims.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {

Task<Shop::RewardList> BuyFreeEndlessOfferTask::Execute(std::shared_ptr<const EndlessOfferModel> offer,
                                                        std::optional<int> reachedChest) {
  _offer = std::move(offer);
  _reachedChest = reachedChest;
  return Execute();
}

Task<Shop::RewardList> BuyFreeEndlessOfferTask::Execute() {
  _rewards.clear();
  if (!_offer) co_return _rewards;
  // Written down before it is sent, and crossed off in the save that grants it.
  std::optional<Shop::RewardList> granted = co_await _claims->ClaimFreeCell(*_offer, _reachedChest);
  if (granted) _rewards = std::move(*granted);
  co_return _rewards;
}

Task<bool> EndlessOfferOpenChestTask::Execute(int chestIndex, std::shared_ptr<const EndlessOfferModel> offer) {
  _chestIndex = chestIndex;
  _offer = std::move(offer);
  return Execute();
}

Task<bool> EndlessOfferOpenChestTask::Execute() {
  // Cleared before the wait, so that after a failed claim nobody reads an earlier chest's rewards.
  _chestRewardResult.clear();
  if (!_offer) co_return false;
  std::optional<Shop::RewardList> granted = co_await _claims->ClaimChest(*_offer, _chestIndex);
  if (!granted) co_return false;
  _chestRewardResult = std::move(*granted);
  co_return true;
}

}  // namespace Kelvo::Lumora::Offers
