/*
 * Puts a time limit on the profile's web commands and turns their results into what the
 * controllers need. The limit ends the wait, not the call: the command runs on and can still
 * change the models. Set-ups and unlocks therefore keep a second coroutine on the call to announce
 * a late success, while the other tasks report nothing further. An unlock also checks its price
 * before the command is sent, except that a purchase first tries to unlock without paying.
 */
#include "meta/profile/network/profile_tasks.h"

#include <stdexcept>

#include "app/player/player_model.h"
#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/store/buy_purchase_item_task.h"
#include "meta/profile/network/profile_web_commands.h"

namespace Kelvo::Lumora::Profile {

using Network::SucceedsWithin;

Task<bool> ProfileUpdateTask::Execute(std::string userName, int avatarId, int bundleId) {
  // Counts the callers still waiting. `Finally` takes this one off however the coroutine ends, and
  // `Settle` relies on the count.
  ++_waiting;
  const Finally waited([this] { --_waiting; });
  const bool isNew = !_underway;
  // Only the first caller sends. One that joins a call underway gets that call's result, and its
  // own arguments are not used.
  if (isNew) _underway = _command->Send(std::move(userName), avatarId, bundleId);
  // A copy of the task is needed, since `Settle` empties `_underway` when the call ends, which may
  // be before this wait is over.
  const Task<Network::WebResult> call = *_underway;
  if (isNew) Settle(call).RunSilent();
  co_return co_await SucceedsWithin(*this, call, ProfileCallTimeout);
}

Task<> ProfileUpdateTask::Settle(Task<Network::WebResult> call) {
  const Finally settled([this] { _underway.reset(); });
  const bool succeeded = static_cast<bool>(co_await call);
  // Zero means that each caller has been told false. Sent at 0 s and joined at 12 s, the call has
  // a waiter until 22 s: a success at 15 s is that waiter's result, one at 25 s raises the event.
  if (succeeded && _waiting == 0) LateSuccess.Raise();
}

Task<bool> ChangeNameTask::Execute(std::string name) {
  return SucceedsWithin(*this, _command->Send(std::move(name)), ProfileCallTimeout);
}

Task<bool> ChangeAvatarTask::Execute(int avatarId, int bundleId) {
  return SucceedsWithin(*this, _command->Send(avatarId, bundleId), ProfileCallTimeout);
}

Task<bool> GetShopBundlesTask::Execute() { return SucceedsWithin(*this, _command->Send(), ProfileCallTimeout); }

Task<UnlockAvatarBundleTaskResult> UnlockAvatarBundleTask::Execute(ShopAvatarBundleData bundle) {
  const Shop::CostBaseModel& cost = bundle.cost;
  switch (cost.type) {
    case Shop::CostType::Coin:
      // Only compares: a balance of 100 is enough for a price of 100. The coins are taken by the
      // command once the server has unlocked the bundle.
      if (_player->Coin() < cost.amount) co_return UnlockAvatarBundleTaskResult::NotEnoughBalance;
      break;
    case Shop::CostType::Purchase:
      // A purchase whose unlock was cut short, by a kill or a lost reply, has been paid for on the server: it is
      // unlocked without a second payment.
      if (bundle.avatarBundle.id != 0 &&
          co_await Unlock(bundle.avatarBundle.id, cost) == UnlockAvatarBundleTaskResult::Success) {
        co_return UnlockAvatarBundleTaskResult::Success;
      }
      if (!co_await Buy(cost.purchaseItem ? cost.purchaseItem->ProductId() : "")) {
        co_return UnlockAvatarBundleTaskResult::PurchaseError;
      }
      break;
    case Shop::CostType::Ad:
      // With 3 ads required, 2 watched ones stop here and the third lets the unlock through. The
      // counts are those of the bundle passed in.
      if (cost.watchedAdCount < cost.requiredAdWatchCount) co_return UnlockAvatarBundleTaskResult::NeedToWatchAd;
      break;
    default:
      throw std::invalid_argument("UnlockAvatarBundleTask Execute");
  }
  co_return co_await Unlock(bundle.avatarBundle.id, cost);
}

Task<UnlockAvatarBundleTaskResult> UnlockAvatarBundleTask::Unlock(int bundleId, Shop::CostBaseModel cost) {
  if (bundleId == 0) co_return UnlockAvatarBundleTaskResult::UnsupportedBundleId;
  const Task<Network::WebResult> call = _command->Send(bundleId, cost);
  if (!co_await EndsWithin(call, ProfileCallTimeout)) {
    // The caller hears `NetworkFail` now although the unlock may yet succeed, so this result is
    // not proof that the bundle is still locked. `cost` may be moved because the command was given
    // its own copy.
    HandOverLate(call, {.bundleId = bundleId, .cost = std::move(cost)}).RunSilent();
    co_return UnlockAvatarBundleTaskResult::NetworkFail;
  }
  // `Result()` is read only on this path, where the call is known to have ended.
  co_return call.Result() ? UnlockAvatarBundleTaskResult::Success : UnlockAvatarBundleTaskResult::NetworkFail;
}

// Both parameters are held by value, as this runs on after `Unlock` has returned. A late failure
// raises nothing.
Task<> UnlockAvatarBundleTask::HandOverLate(Task<Network::WebResult> call, LateUnlock unlock) {
  if (co_await call) Late.Raise(unlock);
}

// Only this product's own result ends the wait: one of an earlier run that the store delivers again says nothing of it.
Task<bool> UnlockAvatarBundleTask::Buy(std::string productId) {
  const bool isSuccess = co_await Make<Services::BuyPurchaseItemTask>(std::move(productId))->Execute();
  KelvoLogger::Info("Bundle purchase completed on Web server! isSuccess = {0}", BoolText(isSuccess));
  co_return isSuccess;
}

}  // namespace Kelvo::Lumora::Profile
