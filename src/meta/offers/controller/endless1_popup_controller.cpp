/*
 * Finds the checkpoint chest that belongs to a cell count, then claims and shows it.
 * OpenRemoteChest takes the chest at the current count, and ClaimChest must get it paid before the
 * animation may play, so a failed or empty claim shows nothing. ChestReachedByNext asks the same
 * question one cell ahead and claims nothing.
 */
#include "meta/offers/controller/endless1_popup_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {

std::optional<int> Endless1PopupController::ChestReachedByNext() const {
  const auto* current = dynamic_cast<const Endless1Model*>(CurrentModel().get());
  if (!current) return std::nullopt;
  Endless1Model next = *current;
  // Only the copy moves on: at count 4 the lookup runs for 5, while the shown model keeps 4.
  ++next.currentCount;
  const int chest = next.TryGetPoint();
  return chest >= 0 ? std::optional(chest) : std::nullopt;
}

Task<> Endless1PopupController::OpenRemoteChest() {
  const auto* model = dynamic_cast<const Endless1Model*>(CurrentModel().get());
  const int chestIndex = model ? model->TryGetPoint() : -1;
  if (chestIndex < 0) co_return;
  const std::optional<Shop::RewardList> rewards = co_await ClaimChest(chestIndex);
  if (!rewards) co_return;
  // The popup is looked up after the wait; without one, the paid chest just goes unanimated.
  if (const auto popup = Popup().As<IEndless1Popup>()) {
    co_await PlayChestAnimation(popup->GetChestAnimationData(chestIndex, *rewards));
  }
  co_await Delay(AfterChestSeconds);
}

Task<std::optional<Shop::RewardList>> Endless1PopupController::ClaimChest(int chestIndex) {
  const auto offer = CurrentModel();
  if (!offer) co_return std::nullopt;
  // The claim reports the chest's win as it is granted.
  if (!co_await OpenChestTask().Execute(chestIndex, offer)) co_return std::nullopt;
  const Shop::RewardList rewards = OpenChestTask().ChestRewardResult();
  if (rewards.empty()) co_return std::nullopt;
  RefreshHeader(rewards);
  KelvoLogger::Info("[Endless1PopupController] Chest {0} opened: {1} rewards", chestIndex, rewards.size());
  co_return rewards;
}

}  // namespace Kelvo::Lumora::Offers
