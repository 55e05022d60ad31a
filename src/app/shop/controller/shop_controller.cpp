#include "app/shop/controller/shop_controller.h"

#include <algorithm>

#include "engine/runtime/scope.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/popups/flow_task.h"
#include "kit/popups/queue_contexts.h"

namespace Kelvo::Lumora::Shop {
namespace {

namespace Contexts = App::QueueContexts;

constexpr const char* SwipeBlocker = "ShopController";
constexpr const char* AnalyticsLocation = "shop";
constexpr float HeaderSlideSeconds = 0.35f;
constexpr float RewardDelay = 0.05f;
constexpr float CardPackScale = 0.35f;

}  // namespace

void ShopController::Initialize() {
  _purchases->OnProductsFetched.Subscribe(this, &ShopController::DrawWordsAhead);
  _glyphs->Planned.Subscribe(this, &ShopController::DrawWordsAhead);
  _view->PurchaseItemClicked.Subscribe(this, &ShopController::OnPurchaseItemClicked);
  _view->CardPackClicked.Subscribe(this, &ShopController::OnCardPackClicked);
  _view->JourneyCellClicked.Subscribe(this, &ShopController::OnJourneyCellClicked);
  _view->RemoveAdOfferClicked.Subscribe(this, &ShopController::OnRemoveAdOfferClicked);
  _view->Dismissing.Subscribe(this, [this] { _closing = OnDismiss(); });
}

// The shop opens with more new words than its first frames could draw, in Japanese above all: its packs' names,
// prices and counts, as they read in the player's language, come next as soon as the prices are known and again when
// the predrawer plans anew, as the language changes.
void ShopController::DrawWordsAhead() {
  const PMPurchaseModel::Offerings& offerings = _model->Current();
  std::vector<std::string> texts{"0123456789,x", _terms->Find("Common/duration_hours").value_or("")};
  for (const PurchaseItems* items : {&offerings.coinItems, &offerings.bundleItems}) {
    for (const std::shared_ptr<PMPurchaseItem>& item : *items) {
      texts.push_back(_terms->Find("Shop/" + item->ProductId()).value_or(item->product.title));
      texts.push_back(item->FullPrice());
    }
  }
  _glyphs->DrawAheadTexts(texts);
}

Task<> ShopController::ShowInternalFromMenu(std::function<void()> onShown) {
  KelvoLogger::Info("[ShopController] ShowInternalFromMenu");
  return TryShowShop({.placement = ShopPlacement::Menu,
                      .earnCurrencyLocation = Analytics::EarnLocation::ShopMenu,
                      .internalShow = true,
                      .onShown = std::move(onShown),
                      .section = ShopSection::Pack});
}

Task<> ShopController::TryShowShop(ShopRequest request) {
  if (!_network->IsConnected()) co_return co_await _badNetworkPopup->ShowNoNetwork(request.internalShow, "");
  if (!_model->IsInitialized()) co_return;
  request.onShown = [this, onShown = request.onShown, placement = request.placement] {
    if (onShown) onShown();
    _analytics->ShopOpen(placement);
  };
  if (request.internalShow) co_return co_await ShowUntilDismissed(std::move(request), false);

  // Whatever runs before the shop's turn may change the header; the shop gives back the one the player left.
  RememberHeader();
  const auto task = Make<App::FlowTask>("ShopShowTask", [this, request] { return ShowUntilDismissed(request, true); });
  _queue->Enqueue(App::PebblemoorQueueItemType::Shop, task);
  co_await task->GetAwaiter();
}

Task<> ShopController::ShowUntilDismissed(ShopRequest request, bool isQueued) {
  _request = request;
  const std::string journeyAssetKey = co_await GetJourneyAssetKey();
  if (!journeyAssetKey.empty()) PassOffer()->LogShopOffer("open");
  _view->Init(_model->Current(), journeyAssetKey, _removeAdOffer, /*sellsCardPacks=*/CardPackSeller() != nullptr);
  if (!isQueued) {
    RememberHeader();
    SetShopHeader();
  }
  _panels->AddBlocker(SwipeBlocker);
  // The panels outlive the main scene, and so would a blocker that a restart cut short.
  const Finally allowSwipes([panels = Weak(_panels.Get())] {
    if (panels) panels->RemoveBlocker(SwipeBlocker);
  });

  co_await _view->Show(request.section);
  if (isQueued) SetShopHeader();
  if (request.onShown) request.onShown();
  co_await _view->GetDismissAwaiter();
  co_await _closing;
}

Task<std::string> ShopController::GetJourneyAssetKey() {
  const Ref<IShopPassOffer> offer = PassOffer();
  co_return offer ? co_await offer->GetCellAssetKey() : "";
}

Ref<IShopCardPackSeller> ShopController::CardPackSeller() const {
  std::vector<Ref<IShopCardPackSeller>> sellers = GetScope().ResolveAll<IShopCardPackSeller>();
  return sellers.empty() ? nullptr : sellers.front();
}

Ref<IShopPassOffer> ShopController::PassOffer() const {
  std::vector<Ref<IShopPassOffer>> offers = GetScope().ResolveAll<IShopPassOffer>();
  return offers.empty() ? nullptr : offers.front();
}

Task<> ShopController::OnDismiss() {
  if (_request.postHeaderState != PostHeaderState::KeepVisible) {
    co_await _header->Hide(_request.postHeaderState == PostHeaderState::AnimatedDismiss ? HeaderSlideSeconds : 0, 0);
  }
  RestoreHeader();
}

void ShopController::RememberHeader() {
  _previousHeaderSettings = _header->GetHeaderSettings();
  _previousHeaderInteractionState = _header->IsInteractable();
}

void ShopController::SetShopHeader() {
  _header->SetHeaderSettings(
      MainScene::GameHeaderBuilder().Coin().CoinDrawOnTop().Life().LifeDrawOnTop().Star().StarDrawOnTop().Build());
  _header->SetInteraction(false);
  _header->Show(0, 0).RunSilent();
  _header->SetPlusIcon(false);
}

void ShopController::RestoreHeader() {
  _header->SetHeaderSettings(_previousHeaderSettings).SetInteraction(_previousHeaderInteractionState);
  const std::string context = _queue->CurrentContextType();
  if (context == Contexts::Town || context == Contexts::TownBuild) _header->SetPlusIcon(true);
}

void ShopController::OnPurchaseItemClicked(const std::string& productId) {
  _view->SetLoading(true);
  _purchases->OnSuccess.Subscribe(this,
                                  [this, productId](const std::string& sku, const auto& item, const auto& rewards) {
                                    if (sku == productId) OnPurchaseSuccess(item, rewards).RunSilent();
                                  });
  _purchases->OnFailure.Subscribe(this, [this, productId](const std::string& sku) {
    if (sku == productId) OnPurchaseFailure().RunSilent();
  });
  _purchases->SetEarnLocation(_request.earnCurrencyLocation, _request.placement);
  _purchases->Purchase(_request.placement, productId);
}

void ShopController::EndPurchase() {
  _view->SetLoading(false);
  _purchases->OnSuccess.Unsubscribe(this);
  _purchases->OnFailure.Unsubscribe(this);
}

Task<> ShopController::OnPurchaseSuccess(std::shared_ptr<PMPurchaseItem> item, RewardList rewards) {
  EndPurchase();
  const auto onPurchaseSuccess = std::exchange(_request.onPurchaseSuccess, {});
  if (onPurchaseSuccess && item) onPurchaseSuccess(item->RawRewards());
  CheckRemoveAdOfferPurchase(item.get());

  const std::string context = _queue->CurrentContextType();
  // In a level there is nothing below to watch the rewards land on, and hiding the shop would bare the board of a
  // lost level, whose popup waits for the shop to close; so they fly over the shop to the header.
  if (context == Contexts::Game) {
    co_await Delay(RewardDelay);
    co_await _rewardAnimations->AutoPlayParticlesOnly(rewards, false, true, false);
    co_return;
  }
  _view->PlayHideAnimation().RunSilent();
  // Boosters land on the Play button, which the build view hides; without them its buttons stay away.
  const bool isInTown = context == Contexts::Town || context == Contexts::TownBuild;
  const bool hasBoosters = std::ranges::any_of(
      rewards, [](const RewardBaseModel& reward) { return reward.type == PMPurchaseItemType::Booster; });
  const bool showsBottom = isInTown && _town->BuildViewActive() && hasBoosters;
  if (context == Contexts::Town) RestoreHeader();
  if (showsBottom) co_await _town->ShowBottomContainer();
  co_await Delay(RewardDelay);
  co_await _rewardAnimations->AutoPlayParticlesOnly(rewards, false, true, isInTown);

  if (context == Contexts::Town) SetShopHeader();
  co_await _view->PlayShowAnimation();
  if (showsBottom) co_await _town->HideBottomContainer();
}

Task<> ShopController::OnPurchaseFailure() {
  EndPurchase();
  RestoreHeader();
  co_await _view->PlayHideAnimation();
  co_await _messages->ShowInternal(Popups::GenericTextPopupType::PurchaseFailed);
  SetShopHeader();
  co_await _view->ShowInternal(ShopSection::Pack);
}

Task<> ShopController::OnCardPackClicked(Ref<ShopCardPackCell> cell) {
  const PMCardPackPurchaseItem item = cell->Item();
  if (_player->Coin() < item.requiredCoin) co_return _view->ShowTextWarning(ShowWarningType::NotEnoughCoin, *cell);
  if (!_network->IsConnected()) co_return _view->ShowTextWarning(ShowWarningType::NoConnection, *cell);

  const Ref<IShopCardPackSeller> seller = CardPackSeller();
  if (!seller) co_return;
  _view->SetLoading(true);
  SetShopHeader();
  const std::optional<RewardBaseModel> pack = co_await seller->BuyCardPack(item);
  co_await _view->PlayHideAnimation();
  _view->SetLoading(false);
  if (pack) {
    seller->OnCardPackSold(*pack, AnalyticsLocation);
    using enum MainScene::HeaderState;
    co_await _rewardClaims->PlayParticleAnimation(
        {.reward = *pack,
         .useDefaultPosition = true,
         .initialScale = CardPackScale,
         .inShop = true,
         .duringAnimationHeaderState = _request.placement == ShopPlacement::CardCollection ? Show : KeepPrevState});
  }
  // Refused, unanswered in time or no longer paid for, the shop only comes back: nothing was taken. A pack that the
  // server deals after the wait opens when it comes, and is paid for then.
  SetShopHeader();
  co_await _view->PlayShowAnimation();
}

Task<> ShopController::OnJourneyCellClicked() {
  const Ref<IShopPassOffer> offer = PassOffer();
  if (!offer) co_return;
  offer->LogShopOffer("click");
  const bool isInLevel = _queue->CurrentContextType() == Contexts::Game;
  // Taken first: the end of this showing lets the next one start.
  ShopRequest again = _request;
  again.section = ShopSection::Pack;
  again.onShown = {};
  const auto onResult = [self = Weak(this), offer, isInLevel, again](bool isBought) {
    if (!self) return;
    if (isBought) self->_view->HideJourneyCell();
    if (isInLevel) return self->_view->PlayShowAnimation().RunSilent();
    if (!isBought) return self->ShowUntilDismissed(again, false).RunSilent();
    offer->OpenPass().RunSilent();
  };

  // Outside a level the pass's popup is queued, so the shop has to give up the queue.
  if (isInLevel) {
    co_await _view->PlayHideAnimation();
  } else {
    co_await _view->Dismiss(0);
    co_await _closing;
  }
  co_await offer->OfferPass(AnalyticsLocation, isInLevel, onResult);
}

void ShopController::OnRemoveAdOfferClicked(const std::string& productId) {
  KelvoLogger::Info("[ShopController] OnRemoveAdOfferCellClicked {}", productId);
  OnPurchaseItemClicked(productId);
}

void ShopController::CheckRemoveAdOfferPurchase(const PMPurchaseItem* item) {
  if (!item) return KelvoLogger::Info("[ShopController] Checking Remove Ad Offer Purchase purchase item null");
  if (!_removeAdOffer || !item->RemovesAds()) return;
  KelvoLogger::Info("[ShopController] Remove Ad Offer Purchase Success");
  PurchasedRemoveAdOffer.Raise();
}

void ShopController::HideRemoveAdOffer() {
  KelvoLogger::Info("[ShopController] HideRemoveAdOffer");
  if (_removeAdOffer) _removeAdOffer->isActive = false;
  _view->HideRemoveAdOfferCell();
}

}  // namespace Kelvo::Lumora::Shop
