#include "meta/offers/controller/endless_base_popup_controller.h"

#include "analytics/i_endless_offer_analytics.h"
#include "app/shop/i_chest_animation_controller.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/assets/remote_assets.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Offers {
namespace {

// The popup's model one cell further on, for when the server cannot say.
std::shared_ptr<EndlessOfferModel> AdvancedCopy(const EndlessOfferModel& current) {
  std::shared_ptr<EndlessOfferModel> copy;
  if (const auto* endless1 = dynamic_cast<const Endless1Model*>(&current)) {
    copy = std::make_shared<Endless1Model>(*endless1);
  } else if (const auto* endless2 = dynamic_cast<const Endless2Model*>(&current)) {
    copy = std::make_shared<Endless2Model>(*endless2);
  } else {
    copy = std::make_shared<EndlessOfferModel>(current);
  }
  if (!copy->items.empty()) copy->items.erase(copy->items.begin());
  ++copy->currentCount;
  return copy;
}

}  // namespace

void EndlessBasePopupController::Init(std::shared_ptr<PMPopupOffer> offer) {
  GenericOfferPopupController::Init(std::move(offer));
  auto endless = std::dynamic_pointer_cast<const EndlessOfferModel>(OfferModel());
  if (IsShowStarted() || !endless || !endless->IsClaimedAll() || !MissedChest(endless.get())) return;
  SettleClaims(std::move(endless)).RunSilent();
}

bool EndlessBasePopupController::IsOver() const {
  if (GenericOfferPopupController::IsOver()) return true;
  const auto* endless = dynamic_cast<const EndlessOfferModel*>(OfferModel().get());
  return endless && endless->IsClaimedAll();
}

std::string EndlessBasePopupController::PopupAssetKey() const {
  // An endless popup is its layout's own template, whatever the offer's art.
  const auto& offer = OfferModel();
  return offer && offer->offerAssetConfig ? offer->offerAssetConfig->templateKey : "";
}

std::string EndlessBasePopupController::SpriteAtlasKey() const {
  const auto& offer = OfferModel();
  return offer && offer->offerAssetConfig ? offer->offerAssetConfig->Key() : "";
}

OfferStatusModel EndlessBasePopupController::GetPopupStatus() const {
  OfferStatusModel status = GenericOfferPopupController::GetPopupStatus();
  const std::string atlas = SpriteAtlasKey();
  const bool artReady = !atlas.empty() && Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, atlas) &&
                        Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, CommonAssetKey);
  if (!artReady) status.assetStatus = OfferAssetStatus::MissingAsset;
  return status;
}

Task<> EndlessBasePopupController::Cache() {
  const std::vector<std::string> keys = {CommonAssetKey, SpriteAtlasKey(), PopupAssetKey()};
  for (const std::string& key : keys) {
    if (key.empty() || !Services::RemoteAssetHelpers::IsValid(*this, key)) {
      KelvoLogger::Warn("[EndlessBasePopupController] The asset '{0}' is unknown; nothing is downloaded", key);
      co_return;
    }
  }
  std::vector<Task<>> downloads;
  for (const std::string& key : keys) downloads.emplace_back(Services::DownloadRemoteAsset(*this, key));
  co_await WhenAll(std::move(downloads));
}

void EndlessBasePopupController::LogPopupOpenAnalyticsEvent() {
  if (const auto model = CurrentModel(); model && _analytics) _analytics->LogEndlessOfferOpen(*model, OfferLocation());
}

std::optional<int> EndlessBasePopupController::UnpaidChest() const {
  const auto offer = CurrentModel();
  if (!offer) return std::nullopt;
  if (const std::optional<int> pending = _claims->UnpaidChest(offer->offerId)) return pending;
  return MissedChest(offer.get());
}

std::optional<int> EndlessBasePopupController::MissedChest(const EndlessOfferModel* endless) const {
  const auto* offer = dynamic_cast<const Endless1Model*>(endless);
  if (!offer) return std::nullopt;
  for (int index = 0; std::cmp_less(index, offer->checkpoints.size()); ++index) {
    const EndlessOfferCheckPoint& checkpoint = offer->checkpoints[index];
    if (offer->currentCount >= checkpoint.targetScore && !checkpoint.isOpened &&
        !_claims->IsChestPaid(offer->offerId, index)) {
      return index;
    }
  }
  return std::nullopt;
}

Task<EndlessOfferClaims::Settlement> EndlessBasePopupController::SettleClaims(
    std::shared_ptr<const EndlessOfferModel> offer) {
  const EndlessOfferClaims::Settlement settlement = co_await _claims->SettlePending();
  const std::optional<int> missed = MissedChest(offer.get());
  if (!settlement.isClear || !offer || !missed) co_return settlement;
  // A sale that reached this chest was granted after the popup had given it up, at a later start or check: the server
  // counts the chest as reached and unpaid, and it is claimed now.
  KelvoLogger::Info("[EndlessBasePopupController] Claiming the chest {0}, reached without being opened", *missed);
  _claims->ExpectChest(*offer, *missed, offer->currentCount);
  const EndlessOfferClaims::Settlement chest = co_await _claims->SettlePending();
  co_return EndlessOfferClaims::Settlement{.isClear = chest.isClear, .settled = settlement.settled};
}

void EndlessBasePopupController::TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (!item) return;
  KelvoLogger::Info("[EndlessBasePopupController] Trying to purchase item: {0}", item->ToString());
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

Task<> EndlessBasePopupController::ClaimPaid(std::shared_ptr<Shop::PMPurchaseItem> item) {
  // A claim left unanswered comes first, so that nothing is claimed twice or out of turn.
  if (!(co_await SettleClaims(CurrentModel())).isClear) {
    co_await FailClaim();
    co_return;
  }
  if (const auto offer = CurrentModel(); offer && ChestReachedByNext()) {
    _claims->ExpectChest(*offer, *ChestReachedByNext(), offer->currentCount + 1);
  }
  GenericOfferPopupController::TryPurchase(std::move(item));
  PurchaseController().SetEarnLocation(Analytics::EarnLocation::Endless, Shop::ShopPlacement::Endless);
}

Task<> EndlessBasePopupController::ClaimFree(std::shared_ptr<Shop::PMPurchaseItem> item) {
  const auto offer = CurrentModel();
  if (!offer) co_return;
  const EndlessOfferClaims::Settlement settlement = co_await SettleClaims(offer);
  if (!settlement.isClear) {
    co_await FailClaim();
    co_return;
  }
  Shop::RewardList rewards;
  if (const auto& settled = settlement.settled;
      settled && settled->offerId == offer->offerId && settled->cell == offer->currentCount) {
    // This very cell, claimed before without an answer: it has been granted now.
    rewards = settled->rewards;
  } else {
    rewards = co_await _buyFreeTask->Execute(offer, ChestReachedByNext());
  }
  // A claim that grants nothing has failed too.
  if (rewards.empty()) {
    ReportLateFreeCell(offer);
    _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
    if (const auto popup = Popup()) co_await popup->Dismiss();
    co_return;
  }
  RefreshHeader(rewards);
  KelvoLogger::Info("[EndlessBasePopupController] Free cell {0} claimed", item->ToString());
  if (_analytics) {
    _analytics->LogCellFreePurchase(rewards);
    _analytics->LogEndlessOfferFreeSuccess(*offer, rewards, OfferLocation());
  }
  co_await ShowClaimed(std::move(rewards));
}

void EndlessBasePopupController::ReportLateFreeCell(std::shared_ptr<const EndlessOfferModel> offer) {
  // An answer after the time-out is granted on arrival, and reported then as the cell taken in time would have been.
  _claims->OnLateGrant.Unsubscribe(this);
  _claims->OnLateGrant.Subscribe(
      this, [this, offer = std::move(offer), location = OfferLocation()](const EndlessOfferClaims::Settled& settled) {
        if (settled.offerId != offer->offerId || settled.cell != offer->currentCount) return;
        _claims->OnLateGrant.Unsubscribe(this);
        if (!_analytics) return;
        _analytics->LogCellFreePurchase(settled.rewards);
        _analytics->LogEndlessOfferFreeSuccess(*offer, settled.rewards, location);
      });
}

std::shared_ptr<const EndlessOfferModel> EndlessBasePopupController::CurrentModel() const {
  const auto shown = std::dynamic_pointer_cast<const EndlessOfferModel>(ShownOffer());
  if (shown && _shownModel && _shownModel->offerId == shown->offerId &&
      _shownModel->currentCount >= shown->currentCount) {
    return _shownModel;
  }
  return shown;
}

void EndlessBasePopupController::RefreshHeader(const Shop::RewardList& rewards) {
  if (_header) _header->UpdateCoin(/*animate=*/false).RunSilent();
  if (_infiniteLife && _infiniteLife->IsInfiniteLifeActive()) _infiniteLife->UpdateHeader();
  LogPossibleCardPackWin(rewards);
}

void EndlessBasePopupController::OnPurchaseSuccess(const Shop::RewardList& rewards) {
  KelvoLogger::Info("[EndlessBasePopupController] Purchase Success");
  // The purchase controller has already granted the rewards; the popup only shows them.
  RefreshHeader(rewards);
  const auto model = CurrentModel();
  ShowClaimed(rewards).RunSilent();
  if (model && SelectedItem() && _analytics) {
    _analytics->LogEndlessOfferPurchaseSuccess(*model, *SelectedItem(), OfferLocation());
  }
}

void EndlessBasePopupController::OnPurchaseFailed() {
  KelvoLogger::Info("[EndlessBasePopupController] Purchase Failed");
  GenericOfferPopupController::OnPurchaseFailed();
  if (const auto offer = CurrentModel(); offer && ChestReachedByNext()) {
    _claims->ForgetExpectedChest(offer->offerId, *ChestReachedByNext());
  }
  if (const auto popup = EndlessPopup()) popup->PurchaseFail();
}

void EndlessBasePopupController::OnPurchaseCompleted(bool isSuccess) {
  KelvoLogger::Info("[EndlessBasePopupController] OnPurchaseResult, isSuccess = {0}", BoolText(isSuccess));
}

Task<> EndlessBasePopupController::FailClaim() {
  _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
  if (const auto popup = EndlessPopup()) popup->PurchaseFail();
  co_return;
}

Task<> EndlessBasePopupController::ShowClaimed(Shop::RewardList rewards) {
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
  // A chain claimed to its end is listed only until the chest that its last cell reached is paid: it is over.
  const bool stillListed = fresh && !fresh->IsClaimedAll();
  if (stillListed) {
    KelvoLogger::Info("[EndlessBasePopupController] Products fetched. Offer still active. Updating model and popup.");
  } else if (fetched) {
    KelvoLogger::Info(
        "[EndlessBasePopupController] Products fetched. Offer not active. Fake updating model and dismissing popup.");
  }
  if (!fresh) {
    // The server has dropped the offer, or could not be asked: the popup moves on by one cell from what it shows now,
    // and closes.
    fresh = AdvancedCopy(*CurrentModel());
  }
  _shownModel = fresh;
  const auto popup = EndlessPopup();
  if (!popup) {
    // The offer's end has closed the popup meanwhile; a chest that the claim has reached is still the player's.
    co_await OpenRemoteChest();
    co_return;
  }
  popup->UpdateModel(fresh);
  co_await popup->PurchaseSuccess(rewards);
  if (stillListed) co_return;
  co_await popup->Dismiss();
  if (!fetched) _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
}

Task<> EndlessBasePopupController::OpenPack(Cards::CardPackAnimationData data) {
  // The header stays as it is, during the opening and after it.
  if (!_cardRewards) return Completed();
  return _cardRewards->ShowRewardAnimations(std::move(data), MainScene::HeaderState::KeepPrevState,
                                            MainScene::HeaderState::KeepPrevState);
}

Task<> EndlessBasePopupController::PlayChestAnimation(Shop::ChestAnimationData data) {
  return _chestAnimation->Play(std::move(data), ChestSortingGroup, /*setToModelValues=*/false);
}

}  // namespace Kelvo::Lumora::Offers
