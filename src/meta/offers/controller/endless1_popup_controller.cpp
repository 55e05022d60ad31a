#include "meta/offers/controller/endless1_popup_controller.h"

#include "app/player/i_player_reward_applier.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "protocol/commands/buy_free_endless_offer_command.h"
#include "protocol/commands/endless_offer_claim_chest_command.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Offers {

std::string Endless1PopupController::PopupAssetKey() const {
  // An endless popup is its layout's own template, whatever the offer's art.
  const auto& offer = OfferModel();
  return offer && offer->offerAssetConfig ? offer->offerAssetConfig->templateKey : "";
}

void Endless1PopupController::TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (!item) return;
  if (item->ProductId().empty()) {
    Audio().PlayButtonClick();
    ClaimFree(std::move(item)).RunSilent();
  } else {
    ClaimPaid(std::move(item)).RunSilent();
  }
}

Task<> Endless1PopupController::ClaimPaid(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (_unclaimedChest && !co_await ClaimChest(*_unclaimedChest)) {
    co_await FailClaim();
    co_return;
  }
  GenericOfferPopupController::TryPurchase(std::move(item));
  PurchaseController().SetEarnLocation(Analytics::EarnLocation::Endless, Shop::ShopPlacement::Endless);
}

Task<> Endless1PopupController::ClaimFree(std::shared_ptr<Shop::PMPurchaseItem> item) {
  const auto offer = ShownOffer();
  if (!offer) co_return;
  if (_unclaimedChest && !co_await ClaimChest(*_unclaimedChest)) {
    co_await FailClaim();
    co_return;
  }
  const auto claim = std::make_shared<Claim>();
  const Task<> send = SendFreeClaim(claim, offer->offerId);
  co_await WhenAny(send, Delay(FreeClaimTimeout));
  if (!claim->answered) {
    KelvoLogger::Warn("[Endless1PopupController] The free cell of offer {0} got no answer in time", offer->offerId);
    claim->timedOut = true;
  }
  if (claim->rewards.empty()) {
    _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
    if (const auto popup = Popup()) co_await popup->Dismiss();
    co_return;
  }
  ApplyRewards(claim->rewards, /*updatePlayerModel=*/true);
  KelvoLogger::Info("[Endless1PopupController] Free cell {0} claimed", item->ToString());
  co_await ShowClaimed(claim->rewards);
}

Task<> Endless1PopupController::SendFreeClaim(std::shared_ptr<Claim> claim, int64_t offerId) {
  const auto reply = co_await _freeCommand->Send(offerId);
  claim->answered = true;
  if (!reply) co_return;
  if (claim->timedOut) {
    GrantLate(*reply.Value(), "free cell");
    co_return;
  }
  claim->rewards = *reply.Value();
}

void Endless1PopupController::GrantLate(const Shop::RewardList& rewards, std::string_view what) {
  KelvoLogger::Info("[Endless1PopupController] A late {0} reply is granted: {1} rewards", what, rewards.size());
  ApplyRewards(rewards, /*updatePlayerModel=*/true);
}

void Endless1PopupController::ApplyRewards(const Shop::RewardList& rewards, bool updatePlayerModel) {
  if (updatePlayerModel) _rewardApplier->ApplyRewardsList(rewards);
  if (_header) _header->UpdateCoin(/*animate=*/false).RunSilent();
  if (_infiniteLife && _infiniteLife->IsInfiniteLifeActive()) _infiniteLife->UpdateHeader();
}

void Endless1PopupController::OnPurchaseSuccess(const Shop::RewardList& rewards) {
  KelvoLogger::Info("[EndlessBasePopupController] Purchase Success");
  // The purchase controller has already granted the rewards; the popup only shows them.
  ApplyRewards(rewards, /*updatePlayerModel=*/false);
  ShowClaimed(rewards).RunSilent();
}

void Endless1PopupController::OnPurchaseFailed() {
  KelvoLogger::Info("[EndlessBasePopupController] Purchase Failed");
  GenericOfferPopupController::OnPurchaseFailed();
  if (const auto popup = EndlessPopup()) popup->PurchaseFail();
}

Task<> Endless1PopupController::FailClaim() {
  _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
  if (const auto popup = EndlessPopup()) popup->PurchaseFail();
  co_return;
}

Task<> Endless1PopupController::ShowClaimed(Shop::RewardList rewards) {
  const auto shown = std::dynamic_pointer_cast<const EndlessOfferModel>(ShownOffer());
  if (!shown) co_return;
  // No second read may replace the catalogue while this one is looked at.
  _fetcher->Pause();
  const bool fetched = co_await PurchaseController().UpdatePurchaseItems();
  _fetcher->Resume(/*fetchImmediately=*/false);
  std::shared_ptr<const EndlessOfferModel> fresh;
  if (fetched) {
    for (const auto& offer : _catalogue->Current().popupOfferItems) {
      if (offer->offerId != shown->offerId) continue;
      fresh = std::dynamic_pointer_cast<const EndlessOfferModel>(offer);
      break;
    }
  } else {
    KelvoLogger::Info("[EndlessBasePopupController] Purchased completed but product fetch failed.");
  }
  const bool stillListed = fresh != nullptr;
  if (!fresh) {
    // The server has dropped the offer, or could not be asked: the popup moves on by one cell and closes.
    auto advanced = std::make_shared<Endless1Model>();
    // From what the popup shows now, which earlier claims of this show have moved on.
    if (_shownModel && _shownModel->currentCount >= shown->currentCount) {
      *advanced = *_shownModel;
    } else if (const auto* endless1 = dynamic_cast<const Endless1Model*>(shown.get())) {
      *advanced = *endless1;
    }
    if (!advanced->items.empty()) advanced->items.erase(advanced->items.begin());
    ++advanced->currentCount;
    fresh = advanced;
  }
  _shownModel = std::dynamic_pointer_cast<const Endless1Model>(fresh);
  const auto popup = EndlessPopup();
  if (!popup) {
    // The offer's end has closed the popup meanwhile; a chest that the claim has reached is still the player's.
    if (_shownModel && _shownModel->CanOpenChest()) co_await OpenRemoteChest();
    co_return;
  }
  popup->UpdateModel(fresh);
  co_await popup->PurchaseSuccess(rewards);
  if (stillListed) co_return;
  co_await popup->Dismiss();
  if (!fetched) _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
}

Task<> Endless1PopupController::OpenRemoteChest() {
  if (!_shownModel) co_return;
  const int chestIndex = _shownModel->TryGetPoint();
  if (chestIndex < 0) co_return;
  if (co_await ClaimChest(chestIndex)) co_await Delay(AfterChestSeconds);
}

Task<bool> Endless1PopupController::ClaimChest(int chestIndex) {
  const auto offer = ShownOffer();
  if (!offer) co_return false;
  const auto claim = std::make_shared<Claim>();
  const Task<> send = SendChestClaim(claim, chestIndex, offer->offerId);
  co_await WhenAny(send, Delay(ChestClaimTimeout));
  if (!claim->answered) claim->timedOut = true;
  if (claim->rewards.empty()) {
    // Remembered, so that the chest is asked for again before the next cell; a late answer clears it.
    if (!claim->answered) KelvoLogger::Warn("[Endless1PopupController] Chest {0} got no answer in time", chestIndex);
    _unclaimedChest = chestIndex;
    co_return false;
  }
  _unclaimedChest.reset();
  ApplyRewards(claim->rewards, /*updatePlayerModel=*/true);
  KelvoLogger::Info("[Endless1PopupController] Chest {0} opened: {1} rewards", chestIndex, claim->rewards.size());
  co_return true;
}

Task<> Endless1PopupController::SendChestClaim(std::shared_ptr<Claim> claim, int chestIndex, int64_t offerId) {
  const auto reply = co_await _chestCommand->Send(chestIndex, offerId);
  claim->answered = true;
  if (!reply) co_return;
  if (claim->timedOut) {
    _unclaimedChest.reset();
    GrantLate(*reply.Value(), "chest");
    co_return;
  }
  claim->rewards = *reply.Value();
}

}  // namespace Kelvo::Lumora::Offers
