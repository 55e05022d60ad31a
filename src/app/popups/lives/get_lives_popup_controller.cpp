/*
 * Runs the popup for missing lives from its request until the header may be used again.
 * `ShowPopup` opens it, listens to the countdown and the ads while it is up, and then waits for
 * its dismissal and for any lives still flying. The button handlers refill by coins, through the
 * shop or by an ad, and both ways of gaining lives meet in `LifeAdded`, which chooses the
 * animation by the queue's context. `_popup`, `_particleTask` and the two flags tie these
 * overlapping tasks together.
 */
#include "app/popups/lives/get_lives_popup_controller.h"

#include "app/player/i_life_countdown_service.h"
#include "app/player/player_model.h"
#include "app/popups/lives/get_lives_popup.h"
#include "app/shop/i_in_game_purchase_controller.h"
#include "app/shop/i_shop_controller.h"
#include "app/startup/game_config.h"
#include "app/startup/language_model.h"
#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_tasks.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/offers/i_special_offer_manager.h"

namespace Kelvo::Lumora::Popups {
namespace {

namespace Contexts = App::QueueContexts;

constexpr float HeaderSlideSeconds = 0.35f;
constexpr float SettleInLevelSeconds = 0.2f;

}  // namespace

Task<> GetLivesPopupController::ShowPopup(bool showInternal) {
  _showAfterShop = false;
  _header->SetInteraction(false);
  const auto task = Make<App::PopupTask>(PopupType::GetLivesPopup, GetPopupData());
  if (showInternal) {
    task->Run().RunSilent();
  } else {
    _queue->AddToFirst(task);
  }

  if (const Ref<GetLivesPopup> popup = _popup = co_await task->GetPopup<GetLivesPopup>()) {
    popup->RefillClicked.Subscribe(this, &GetLivesPopupController::OnRefillButtonClicked);
    popup->AdWatchClicked.Subscribe(this, &GetLivesPopupController::OnAdWatchButtonClicked);
    popup->DismissClicked.Subscribe(this, &GetLivesPopupController::OnDismissButtonClicked);
    co_await popup->GetShowAwaiter();
    // Events before this point are not heard, which is why `Listen` starts by reading the current
    // state.
    Listen();
    co_await popup->GetDismissAwaiter();
    // Needed when the popup was dismissed by other means than `DismissPopup`, which stops
    // listening itself.
    StopListening();
  }

  // Taken out of the member, so that the next showing does not wait for an old flight. The header
  // gets its interaction back only after the lives have arrived.
  co_await std::exchange(_particleTask, {});
  if (_queue->CurrentContextType() == Contexts::Game) co_await Delay(SettleInLevelSeconds);
  _popup = nullptr;
  _header->SetInteraction(true);
}

GetLivesPopupData GetLivesPopupController::GetPopupData() const {
  GetLivesPopupData data;
  data.refillCost = App::GameConfig::LifeRefillCostCoin;
  data.remaining = _countdown->GetRemaining();
  data.animateAdLoadingWaveText = _language->CurrentLanguage() != App::PMLanguage::Japanese;
  // Without a placement the defaults hold: no ad on offer, and an amount of one life.
  if (const auto placement = _adModel->LifeRefillPlacement()) {
    data.watchAdLifeAmount = placement->LifeToAdd();
    data.canWatchAd = _ads->IsSDKInitialized() && placement->CanWatchAd();
    data.adIsLoaded = _ads->IsSDKInitialized() && _ads->IsRewardedAdReady();
  }
  return data;
}

void GetLivesPopupController::Listen() {
  _popup->SetLoadingState(!_ads->IsRewardedAdReady());
  _popup->UpdateCountdown(_countdown->GetRemaining());
  _countdown->OnCountdownUpdated.Subscribe(_popup.Get(), &GetLivesPopup::UpdateCountdown);
  _countdown->OnPlayerLifeUpdated.Subscribe(this, &GetLivesPopupController::DismissUnlessBehindShop);
  _ads->AdDownloadFail.Subscribe(this, &GetLivesPopupController::DismissUnlessBehindShop);
  _ads->AdDownloadStarted.Subscribe(this, [this](const Services::KelvoAdInfo& ad) {
    if (FollowsAd(ad)) _popup->SetLoadingState(!_ads->IsRewardedAdReady());
  });
  _ads->AdDownloadReady.Subscribe(this, [this](const Services::KelvoAdInfo& ad) {
    if (FollowsAd(ad)) _popup->SetLoadingState(false);
  });
}

void GetLivesPopupController::StopListening() {
  _countdown->OnPlayerLifeUpdated.Unsubscribe(this);
  for (auto* event : {&_ads->AdDownloadFail, &_ads->AdDownloadStarted, &_ads->AdDownloadReady})
    event->Unsubscribe(this);
}

bool GetLivesPopupController::FollowsAd(const Services::KelvoAdInfo& ad) const {
  // Ads of other types, and ads that load while one is being watched, leave the button alone.
  return _popup && !_isWatchingAd && ad.adType == Services::AdMonetizationConstants::Rewarded;
}

void GetLivesPopupController::DismissUnlessBehindShop() {
  // Behind the shop the popup stays; `OnRefillButtonClicked` looks at the lives once the shop has
  // closed.
  if (!_isShopOpenedInternally) DismissPopup().RunSilent();
}

Task<> GetLivesPopupController::DismissPopup() {
  // As this is no coroutine, listening stops at the call itself, even if the caller awaits the
  // returned task later.
  StopListening();
  return _popup ? _popup->Dismiss() : Completed();
}

Task<> GetLivesPopupController::OnRefillButtonClicked() {
  const Ref<GetLivesPopup> popup = _popup;
  // Counted before the purchase can change the lives: with 2 of 5 left, 3 go to the animation.
  const int missing = _player->GetMaxLife() - _player->Life();
  _header->UpdateLife(false).RunSilent();
  if (_purchases->PurchaseLifeRefill()) {
    co_await LifeAdded(missing);
    co_return;
  }

  co_await ShowShop();
  if (_player->Life() > 0) {
    co_await DismissPopup();
  } else {
    // Makes a later close use `OutOfLivesCloseAfterShop` as the location for an offer.
    _showAfterShop = true;
    co_await popup->Show();
  }
}

Task<> GetLivesPopupController::ShowShop() {
  // Set before the popup starts to hide, so that a life arriving meanwhile does not dismiss it.
  _isShopOpenedInternally = true;
  co_await _popup->Hide();
  const bool isInLevel = _queue->CurrentContextType() == Contexts::Game;
  co_await _shop->TryShowShop(
      {.placement = Shop::ShopPlacement::OutOfLives,
       .earnCurrencyLocation = Analytics::EarnLocation::ShopLifeRefill,
       .internalShow = true,
       .postHeaderState = isInLevel ? Shop::PostHeaderState::AnimatedDismiss : Shop::PostHeaderState::KeepVisible,
       .section = Shop::ShopSection::Pack});
  _isShopOpenedInternally = false;
  co_await _header->Show(0, 0);
}

Task<> GetLivesPopupController::OnAdWatchButtonClicked() {
  // `std::exchange` sets the flag and returns its old value, so a second tap ends here.
  if (std::exchange(_isWatchingAd, true)) co_return;
  // Created only after the check above: a tap that is turned away must not clear the flag of the
  // ad still running.
  const Finally done([this] { _isWatchingAd = false; });
  const auto callbacks =
      Services::WatchCallbacks([this] { GrantAdReward(); },
                               [this](const char* reason) {
                                 KelvoLogger::Info("[GetLivesPopupController] OnAdWatchFail {0}", reason);
                                 DismissPopup().RunSilent();
                               });
  _adWatchTask->placement = Services::AdMonPlacement::LifeRefill;
  co_await Make<Services::ShowAndConsumeRewardedAdTask>(Services::AdMonetizationConstants::LifeRefill,
                                                        _adWatchTask.Get(), callbacks)
      ->Execute();
}

void GetLivesPopupController::GrantAdReward() {
  const auto placement = _adModel->LifeRefillPlacement();
  const int lives = placement ? placement->LifeToAdd() : 1;
  _header->UpdateLife(false).RunSilent();
  // The lives are granted before the popup is looked at, so a closed popup costs only the
  // animation.
  _player->Update({.lifeToAdd = lives});

  // The ad has been watched even if something has closed the popup meanwhile.
  if (!_popup || _popup->IsDestroyed()) return _header->UpdateLife(true).RunSilent();
  LifeAdded(lives).RunSilent();
  DismissPopup().RunSilent();
}

Task<> GetLivesPopupController::LifeAdded(int lifeToAdd) {
  StopListening();
  KelvoLogger::Info("[GetLivesPopupController] Life Refilled");
  const Ref<GetLivesPopup> popup = _popup;
  // Also kept in the member, because `ShowPopup` waits for it once the popup is gone.
  const Task<> flight = _particleTask = _particles->CreateLifeParticles(lifeToAdd).Play();

  const std::string context = _queue->CurrentContextType();
  if (context == Contexts::Game) {
    co_await FlyLivesOverLevel();
    co_return;
  }
  const bool showsHammers = context == Contexts::TownBuild;
  if (showsHammers || context == Contexts::Town) {
    if (showsHammers) _header->SwitchHeaderToHammer(false).RunSilent();
    // Hidden but not yet dismissed, the popup keeps `ShowPopup` waiting, and the header without
    // interaction, until the lives have landed.
    co_await popup->Hide();
    co_await flight;
    if (showsHammers) co_await _header->SwitchHeaderToHammer(true);
  }
  co_await popup->Dismiss();
}

Task<> GetLivesPopupController::FlyLivesOverLevel() {
  // Copied before the dismissal, which lets `ShowPopup` go on and empty the member.
  const Task<> flight = _particleTask;
  // A second tap must not buy again while the header gets ready.
  const Task<> dismissal = DismissPopup();
  co_await _header->Hide(0, 0);
  // Remembered so that the level's own header can be put back after the flight. Both swaps happen
  // while the header is hidden.
  const MainScene::GameHeaderSettings layout = _header->GetHeaderSettings();
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder::FromSettings(layout).Life().LifeDrawOnTop().Build());
  _header->Show(HeaderSlideSeconds, 0).RunSilent();
  co_await dismissal;
  co_await flight;
  co_await _header->Hide(HeaderSlideSeconds, 0);
  _header->SetHeaderSettings(layout).Show(0, 0).RunSilent();
}

Task<> GetLivesPopupController::OnDismissButtonClicked() {
  using enum Offers::SpecialOfferLocation;
  // Read before the first wait, since another `ShowPopup` resets the flag.
  const Offers::SpecialOfferLocation location = _showAfterShop ? OutOfLivesCloseAfterShop : OutOfLivesClose;
  co_await DismissPopup();
  co_await _offers->TryShowRandomOffer(location);
}

}  // namespace Kelvo::Lumora::Popups
