#include "meta/offers/controller/endless1_popup_controller.h"

#include "analytics/i_endless_offer_analytics.h"
#include "app/player/i_player_reward_applier.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Offers {

std::string Endless1PopupController::PopupAssetKey() const {
  // An endless popup is its layout's own template, whatever the offer's art.
  const auto& offer = OfferModel();
  return offer && offer->offerAssetConfig ? offer->offerAssetConfig->templateKey : "";
}

void Endless1PopupController::LogPopupOpenAnalyticsEvent() {
  if (const auto model = CurrentModel(); model && _analytics) _analytics->LogEndlessOfferOpen(*model, OfferLocation());
}

void Endless1PopupController::TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (!item) return;
  if (const auto model = CurrentModel(); model && _analytics) {
    _analytics->LogEndlessOfferButtonClick(*model, *item, OfferLocation());
  }
  if (item->ProductId().empty()) {
    Audio().PlayButtonClick();
    ClaimFree(std::move(item)).RunSilent();
  } else {
    ClaimPaid(std::move(item)).RunSilent();
  }
}

Task<> Endless1PopupController::ClaimPaid(std::shared_ptr<Shop::PMPurchaseItem> item) {
  // A claim left unanswered comes first, so that nothing is claimed twice or out of turn.
  if (!(co_await _claims->SettlePending()).isClear) {
    co_await FailClaim();
    co_return;
  }
  if (const auto offer = CurrentModel(); offer && ChestReachedByNext()) {
    _claims->ExpectChest(offer->offerId, *ChestReachedByNext());
  }
  GenericOfferPopupController::TryPurchase(std::move(item));
  PurchaseController().SetEarnLocation(Analytics::EarnLocation::Endless, Shop::ShopPlacement::Endless);
}

Task<> Endless1PopupController::ClaimFree(std::shared_ptr<Shop::PMPurchaseItem> item) {
  const auto offer = CurrentModel();
  if (!offer) co_return;
  const EndlessOfferClaims::Settlement settlement = co_await _claims->SettlePending();
  if (!settlement.isClear) {
    co_await FailClaim();
    co_return;
  }
  std::optional<Shop::RewardList> rewards;
  if (const auto& settled = settlement.settled;
      settled && settled->offerId == offer->offerId && settled->cell == offer->currentCount) {
    // This very cell, claimed before without an answer: it has been granted now.
    rewards = settled->rewards;
  } else {
    rewards = co_await _claims->ClaimFreeCell(offer->offerId, offer->currentCount, ChestReachedByNext());
  }
  if (!rewards || rewards->empty()) {
    _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
    if (const auto popup = Popup()) co_await popup->Dismiss();
    co_return;
  }
  ApplyRewards(*rewards, /*updatePlayerModel=*/false);
  KelvoLogger::Info("[Endless1PopupController] Free cell {0} claimed", item->ToString());
  if (_analytics) {
    _analytics->LogCellFreePurchase(*rewards);
    _analytics->LogEndlessOfferFreeSuccess(*offer, *rewards, OfferLocation());
  }
  co_await ShowClaimed(*rewards);
}

std::optional<int> Endless1PopupController::ChestReachedByNext() const {
  const auto* current = dynamic_cast<const Endless1Model*>(CurrentModel().get());
  if (!current) return std::nullopt;
  Endless1Model next = *current;
  ++next.currentCount;
  const int chest = next.TryGetPoint();
  return chest >= 0 ? std::optional(chest) : std::nullopt;
}

std::shared_ptr<const EndlessOfferModel> Endless1PopupController::CurrentModel() const {
  const auto shown = std::dynamic_pointer_cast<const EndlessOfferModel>(ShownOffer());
  if (shown && _shownModel && _shownModel->offerId == shown->offerId &&
      _shownModel->currentCount >= shown->currentCount) {
    return _shownModel;
  }
  return shown;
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
  const auto model = CurrentModel();
  ShowClaimed(rewards).RunSilent();
  if (model && SelectedItem() && _analytics) {
    _analytics->LogEndlessOfferPurchaseSuccess(*model, *SelectedItem(), OfferLocation());
  }
}

void Endless1PopupController::OnPurchaseFailed() {
  KelvoLogger::Info("[EndlessBasePopupController] Purchase Failed");
  GenericOfferPopupController::OnPurchaseFailed();
  if (const auto offer = CurrentModel(); offer && ChestReachedByNext()) {
    _claims->ForgetExpectedChest(offer->offerId, *ChestReachedByNext());
  }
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
    if (const auto* endless1 = dynamic_cast<const Endless1Model*>(CurrentModel().get())) *advanced = *endless1;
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
  const std::optional<Shop::RewardList> rewards = co_await _claims->ClaimChest(offer->offerId, chestIndex);
  if (!rewards || rewards->empty()) co_return false;
  ApplyRewards(*rewards, /*updatePlayerModel=*/false);
  KelvoLogger::Info("[Endless1PopupController] Chest {0} opened: {1} rewards", chestIndex, rewards->size());
  if (const auto model = CurrentModel(); model && _analytics) {
    _analytics->LogChestWin(chestIndex, *model, *rewards);
    _analytics->LogChestOpen(*rewards);
  }
  co_return true;
}

}  // namespace Kelvo::Lumora::Offers
