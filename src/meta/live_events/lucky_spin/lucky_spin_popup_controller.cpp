/*
 * Carries a spin from the tap on the price to the granted prize. Spin takes the payment through
 * one of three branches, each of which leaves a paid mark in the persistence; then the wheel turns
 * and OnSpinCompleted claims the prize and offers the next spin. The mark names the round, the
 * spin and the prize, so ClaimUnfinishedSpin can finish the job after a restart. The popup is held
 * weakly and may close during any wait, so the flow goes on without it and looks it up again
 * through View.
 */
#include "meta/live_events/lucky_spin/lucky_spin_popup_controller.h"

#include <nlohmann/json.hpp>

#include "analytics/i_lucky_spin_analytics.h"
#include "analytics/monetization_analytics.h"
#include "app/player/i_player_reward_applier.h"
#include "app/player/player_model.h"
#include "app/shop/i_shop_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "app/startup/language_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_tasks.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/popup_type.h"
#include "kit/popups/queue_contexts.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "kit/store/buy_purchase_item_task.h"
#include "meta/live_events/lucky_spin/lucky_spin_interactor.h"
#include "ui/popups/i_popup_canvas.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

using Services::AdMonetizationConstants::Rewarded;

constexpr float PauseBeforeParticles = 0.4f;
constexpr float PauseAfterParticles = 0.25f;

void Log(std::string_view message) { KelvoLogger::Info("[LuckySpinPopupController] {0}", message); }

// The prize of a paid spin as the save keeps it, so that it is paid even once its round has gone from the server.
// The wheel's pieces are an amount of one good; a card pack is not among them.
struct StoredPrize {
  int type = 0;
  int64_t amount = 0;
  int boosterType = 0;
  int64_t milliseconds = 0;
  int bundleId = 0;
};
// Fields absent from a saved prize take the defaults above. The field names are the JSON keys, so
// renaming one makes prizes already saved lose that value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StoredPrize, type, amount, boosterType, milliseconds, bundleId)

StoredPrize Store(const Shop::RewardBaseModel& reward) {
  // The enums are saved as plain numbers, so renumbering their values would turn a saved prize
  // into a different one. Load has to mirror each field set here.
  return {.type = static_cast<int>(reward.type),
          .amount = reward.amount,
          .boosterType = static_cast<int>(reward.boosterType),
          .milliseconds = reward.duration.count(),
          .bundleId = reward.bundleId};
}

Shop::RewardBaseModel Load(const StoredPrize& prize) {
  return {.type = static_cast<Shop::PMPurchaseItemType>(prize.type),
          .amount = prize.amount,
          .boosterType = static_cast<BoosterType>(prize.boosterType),
          .duration = std::chrono::milliseconds(prize.milliseconds),
          .bundleId = prize.bundleId};
}

}  // namespace

const std::vector<std::string> LuckySpinPopupController::FirstFrameTerms{
    "Popup/lucky_spin_title", "Popup/lucky_spin_daily_spin_limit", "Popup/lucky_spin_tooltip",
    "Popup/lucky_spin_piece_minutes", "Popup/lucky_spin_piece_hours"};

// Callers take a new reference after a wait instead of reusing an old one, since the popup may
// have gone while they were suspended.
Ref<ILuckySpinPopupView> LuckySpinPopupController::View() const { return _luckySpinPopupViewView.Lock(); }

// Starts from empty data so that nothing of the previous spin lingers, then takes a snapshot of
// the models. It runs before the popup is queued and again before each further spin.
void LuckySpinPopupController::FillPopupData() {
  _popupData = {};
  _popupData.showTooltip = !_tooltipShown;
  _popupData.isAdReady = _adMonetizationController->IsRewardedAdReady();
  _popupData.totalSpinCount = _luckySpinModel->totalSpinCount;
  _popupData.currentSpinCount = _luckySpinModel->currentSpinCount;
  _popupData.config = _luckySpinModel->currentConfig;
  _popupData.animateLoadingWaveText = _languageModel->CurrentLanguage() != App::PMLanguage::Japanese;
}

bool LuckySpinPopupController::CanExecutePopup() const { return _luckySpinModel->IsEventActive(); }

Task<> LuckySpinPopupController::TryToShow() {
  FillPopupData();
  // The condition is passed as a function, so the task can ask it again after the wait in the
  // queue, during which the event may end.
  const auto task = Make<App::ConditionalPopupTask>([this] { return CanExecutePopup(); },
                                                    Popups::PopupType::LuckySpinPopup, _popupData);
  _queueController->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  const Ref<ILuckySpinPopupView> view = co_await task->GetPopup<ILuckySpinPopupView>();
  _luckySpinPopupViewView = view;
  // Time may have passed in the queue since FillPopupData, so the ad's readiness is read again.
  _popupData.isAdReady = _adMonetizationController->IsRewardedAdReady();
  if (!view) co_return;
  _luckySpinAnalytics->OpenEvent();
  TryToSubscribeAdEvents();
  // Set only once a popup has really come; a popup that never appeared leaves the tooltip due for
  // the next try.
  _tooltipShown = true;
  view->SetDelegate(Weak<ILuckySpinPopupDelegate>(this));
  co_await view->GetDismissAwaiter();
}

void LuckySpinPopupController::OnSpinStarted() {
  if (const auto view = View()) view->HideSpinButton();
}

void LuckySpinPopupController::OnSpinClicked(Shop::CostBaseModel cost) {
  // The loading circle takes every tap until the flow ends; this only guards against a tap in the same frame.
  Log(fmt::format("spin for {0}, spinning {1}", cost.ToString(), BoolText(_isSpinning)));
  if (_isSpinning) return;
  Spin(std::move(cost)).RunSilent();
}

Task<> LuckySpinPopupController::Spin(Shop::CostBaseModel cost) {
  const auto view = View();
  if (!view) co_return;
  _isSpinning = true;
  // Clears the flag on each way out of the coroutine, including the early returns below. A flag
  // left set would make OnSpinClicked ignore all later taps.
  const Finally done([this] { _isSpinning = false; });
  view->DisableTouch();
  bool isPaid = false;
  switch (cost.type) {
    case Shop::CostType::Coin:
      isPaid = co_await SpinWithCoin(cost);
      break;
    case Shop::CostType::Purchase:
      isPaid = co_await SpinWithPurchase(cost);
      break;
    case Shop::CostType::Ad:
      isPaid = co_await SpinWithAd();
      break;
    default:
      // Touch is not enabled again on this path because OnError ends by dismissing the popup.
      co_await OnError(fmt::format("Unsupported Cost Type {0}", EnumName(cost.type)));
      co_return;
  }
  // Without payment the same spin stays on offer, so only the loading circle has to go.
  if (!isPaid) {
    if (const auto again = View()) again->EnableTouch();
    co_return;
  }
  _luckySpinAnalytics->SuccessEvent();
  // Paid: from here the prize is granted whatever happens to the popup.
  if (const auto turning = View()) co_await turning->Spin();
  co_await OnSpinCompleted();
  if (const auto again = View()) again->EnableTouch();
}

Task<bool> LuckySpinPopupController::SpinWithCoin(Shop::CostBaseModel cost) {
  // A balance equal to the price is enough: 50 coins pay a price of 50, while 40 lead to the shop.
  // Coming back from the shop returns false even if coins were bought there, so the player taps
  // the price again.
  if (_playerModel->Coin() < cost.amount) {
    if (const auto view = View()) co_await view->Hide();
    co_await _shopController->TryShowShop({.placement = Shop::ShopPlacement::LuckySpin,
                                           .earnCurrencyLocation = Analytics::EarnLocation::LuckySpin,
                                           .internalShow = true,
                                           .section = Shop::ShopSection::Pack});
    if (const auto view = View()) co_await view->Show();
    co_return false;
  }
  // The mark goes into the same save as the coins.
  MarkPaid();
  // The price is added as a negative amount: a price of 50 changes the balance by -50.
  _playerModel->Update({.coinToAdd = -cost.amount});
  _gameHeaderController->UpdateCoin(false).RunSilent();
  _luckySpinAnalytics->SpendVirtualCurrencyEvent(cost.amount);
  co_return true;
}

Task<bool> LuckySpinPopupController::SpinWithPurchase(Shop::CostBaseModel cost) {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return false;
  }
  if (!cost.purchaseItem) co_return false;
  // The store may deliver the sale only after a kill; the spin it pays for is kept until then.
  _persistence->SetLong(BoughtEventIdKey, _luckySpinModel->eventId, true);
  // The product id stored below is what TakeBoughtSpin compares with a delivered sale. These keys
  // stay after a failed purchase and are overwritten by the next one.
  _persistence->SetInt(BoughtSpinKey, _luckySpinModel->currentSpinCount, true);
  _persistence->SetObject(BoughtPrizeKey, Store(_luckySpinModel->WonReward()), true);
  _persistence->SetString(BoughtProductKey, cost.purchaseItem->ProductId(), true);
  // Must come before the store is called, or a kill during the purchase would leave a sale with no
  // spin to pay for.
  _persistence->Persist();
  const auto task = Make<Services::BuyPurchaseItemTask>(cost.purchaseItem->ProductId());
  const bool isBought = co_await task->Execute();
  Analytics::ReportedProduct product;
  // Assigns only the PurchaseItem part of the product; the fields that ReportedProduct adds keep
  // their initial values.
  static_cast<Services::PurchaseItem&>(product) = cost.purchaseItem->product;
  if (!isBought) {
    _monetizationAnalytics->PurchaseFail(Shop::ShopPlacement::LuckySpin, &product, task->GetPurchaseResult());
    co_return false;
  }
  // The sale has marked its spin paid as it was verified.
  _monetizationAnalytics->PurchaseSuccess(Shop::ShopPlacement::LuckySpin, &product, task->GetPurchaseResult());
  co_return true;
}

Task<bool> LuckySpinPopupController::SpinWithAd() {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return false;
  }
  if (!co_await ExecuteAdTask()) {
    // The ad may have been lost in the attempt, so the button is set to the readiness of this
    // moment.
    if (const auto view = View()) view->SetAdLoadingState(_adMonetizationController->IsRewardedAdReady());
    co_return false;
  }
  MarkPaid();
  // Saved at once, so a kill while the wheel turns does not cost the player the spin that the ad
  // paid for.
  _persistence->Persist();
  co_return true;
}

// Turns the ad task's two callbacks into one awaitable result. The local completion, the member
// and the copy in the failure callback share one state, so whichever callback comes resumes the
// wait below.
Task<bool> LuckySpinPopupController::ExecuteAdTask() {
  const Completion<bool> result;
  _adWatchTaskCompletionSource = result;
  _adWatchTask->placement = Services::AdMonPlacement::LuckySpin;
  // Holds back changes to the button's ad state while the ad is on; success, failure and a failed
  // download each lift this.
  _canUpdateLoadingText = false;
  const auto callbacks = Services::WatchCallbacks([this] { ProcessAdWatchResponse().RunSilent(); },
                                                  [this, result](const char* reason) {
                                                    result.Resolve(false);
                                                    OnAdWatchFail(reason);
                                                  });
  // The task itself is not awaited: its outcome arrives only through the callbacks.
  Make<Services::ShowAndConsumeRewardedAdTask>(Services::AdMonetizationConstants::LuckySpin, _adWatchTask.Get(),
                                               callbacks)
      ->Execute()
      .RunSilent();
  co_return co_await result;
}

Task<> LuckySpinPopupController::ProcessAdWatchResponse() {
  if (!_adWatchTaskCompletionSource) co_return;
  const Completion<bool> result = *_adWatchTaskCompletionSource;
  // The server has confirmed the ad and it is used up: the spin is paid, whatever the connection reads now.
  _canUpdateLoadingText = true;
  result.Resolve(true);
}

void LuckySpinPopupController::OnAdWatchFail(std::string_view reason) {
  KelvoLogger::Info("[LuckySpinPopupController] OnAdWatchFail {0}", reason);
  _canUpdateLoadingText = true;
}

// Records the spin now on offer, so it must run before Claim moves the count on. With round 7 and
// count 2 the mark is (7, 2), which ClaimUnfinishedSpin matches as long as the saved count is
// still 2. The stored prize serves the case where round 7 has been replaced by then.
void LuckySpinPopupController::MarkPaid() {
  _persistence->SetLong(PaidEventIdKey, _luckySpinModel->eventId, true);
  _persistence->SetInt(PaidSpinKey, _luckySpinModel->currentSpinCount, true);
  _persistence->SetObject(PaidPrizeKey, Store(_luckySpinModel->WonReward()), true);
}

bool LuckySpinPopupController::TakeBoughtSpin(const Services::PurchaseResult& result) {
  // Only a successful sale of the product stored by SpinWithPurchase counts. Any other result
  // returns false and leaves both sets of keys as they are.
  if (!result.isSuccess || result.sku.empty() || _persistence->GetString(BoughtProductKey, "") != result.sku) {
    return false;
  }
  Log(fmt::format("the sale of {0} pays a spin, retried {1}", result.sku, BoolText(result.isRetry)));
  // One save moves the mark from the sale to the spin, so a sale delivered twice pays one spin.
  _persistence->SetLong(PaidEventIdKey, _persistence->GetLong(BoughtEventIdKey, -1), true);
  _persistence->SetInt(PaidSpinKey, _persistence->GetInt(BoughtSpinKey, -1), true);
  _persistence->SetString(PaidPrizeKey, _persistence->GetString(BoughtPrizeKey, ""), true);
  _persistence->SetString(BoughtProductKey, "", true);
  _persistence->Persist();
  return true;
}

Shop::RewardBaseModel LuckySpinPopupController::Claim() {
  // Read before SpinCompleted moves the model on, because the caller still needs this prize for
  // its animation.
  const Shop::RewardBaseModel reward = _luckySpinModel->WonReward();
  _luckySpinAnalytics->ClaimRewardEvent();
  // The spin is counted and its mark dropped in the save that grants the prize, so a kill can neither lose it nor
  // grant it twice.
  _interactor->CacheSpinCount(_luckySpinModel->currentSpinCount + 1);
  _persistence->SetLong(PaidEventIdKey, -1, true);
  _playerRewardApplier->ApplyReward(reward);
  _persistence->Persist();
  // The model and the listeners learn of the spin only after the save, so whatever they do next
  // starts from a prize already granted.
  _luckySpinModel->SpinCompleted();
  SpinCompleted.Raise();
  return reward;
}

Shop::RewardBaseModel LuckySpinPopupController::ClaimEndedRound() {
  const int64_t paidEventId = _persistence->GetLong(PaidEventIdKey, -1);
  // The value -1 means that no spin is owed. A mark of round 7 is paid here only if another round,
  // say 8, is loaded; while 7 itself is loaded the result is empty and ClaimUnfinishedSpin handles
  // it, since that spin must also be counted.
  if (paidEventId == -1 || paidEventId == _luckySpinModel->eventId) return {};
  const Shop::RewardBaseModel reward = Load(_persistence->GetObject<StoredPrize>(PaidPrizeKey, {}));
  if (reward.IsEmpty()) return {};
  Log(fmt::format("a paid spin of the ended round {0} is claimed: {1}", paidEventId, reward.ToString()));
  _luckySpinAnalytics->ClaimRewardEvent();
  // The mark goes in the save that grants the prize. The loaded round's count stays as it is.
  _persistence->SetLong(PaidEventIdKey, -1, true);
  _playerRewardApplier->ApplyReward(reward);
  _persistence->Persist();
  return reward;
}

Task<bool> LuckySpinPopupController::ClaimUnfinishedSpin() {
  // Without the state the loaded round's id cannot be compared with the mark, so the mark is left
  // for a later call.
  if (!_luckySpinModel->hasState) co_return false;
  if (const Shop::RewardBaseModel ended = ClaimEndedRound(); !ended.IsEmpty()) {
    // The grant is already saved at this point, so the animation is only for show and may be cut
    // short.
    co_await _rewardClaimController->PlayParticleAnimation({.reward = ended, .useDefaultPosition = true});
    co_return false;
  }
  // Both the round and the count have to match. A mark whose spin has already been counted differs
  // in the count and is not paid again.
  if (_persistence->GetLong(PaidEventIdKey, -1) != _luckySpinModel->eventId ||
      _persistence->GetInt(PaidSpinKey, -1) != _luckySpinModel->currentSpinCount) {
    co_return false;
  }
  Log("a paid spin is claimed");
  const Shop::RewardBaseModel reward = Claim();
  co_await _rewardClaimController->PlayParticleAnimation({.reward = reward, .useDefaultPosition = true});
  co_return true;
}

Task<> LuckySpinPopupController::OnSpinCompleted() {
  Log("SpinCompleted");
  if (const auto view = View()) co_await view->PlaySpinResult();
  // Claimed before the pauses and fades below, so closing the popup during them cannot hold the
  // prize back.
  const Shop::RewardBaseModel reward = Claim();
  co_await Delay(PauseBeforeParticles);
  co_await HideContent();
  co_await _rewardClaimController->PlayParticleAnimation({.reward = reward, .useDefaultPosition = true});
  co_await Delay(PauseAfterParticles);
  // The round may have run out while the wheel turned; the prize is granted by now, and only the
  // offer of another spin is dropped.
  if (!_luckySpinModel->IsEventActive()) {
    co_await DismissPopup();
    co_return;
  }
  // Without a usable config there is no next spin to offer, so the no-network popup is shown and
  // the wheel closes.
  if (_luckySpinModel->currentConfig.Initialized()) {
    FillPopupData();
    const auto view = View();
    if (!view) co_return;
    // The wheel and the texts change while HideContent has the content at alpha 0, so the switch
    // is not seen. Only then does the content fade in, and the price button grows back last.
    view->PrepareNewSpin();
    view->UpdatePopupData(_popupData);
    // The next spin may have another kind of price, so listening for ads is switched on or off to
    // suit it.
    TryToSubscribeAdEvents();
    co_await ShowContent();
    if (const auto again = View()) co_await again->UpdateForNewSpin();
    if (const auto again = View()) again->EnableTouch();
  } else {
    co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
    co_await DismissPopup();
  }
}

// Counterpart of HideContent: the overlay and the content come back together. With the popup gone
// neither is touched, so no overlay is raised with nothing on it.
Task<> LuckySpinPopupController::ShowContent() {
  if (!View()) co_return;
  _popupCanvas->ShowOverlay();
  if (const auto view = View()) co_await view->ShowContent();
}

Task<> LuckySpinPopupController::HideContent() {
  if (!View()) co_return;
  _popupCanvas->HideOverlayWithoutDisabling();
  if (const auto view = View()) co_await view->HideContent();
}

Task<> LuckySpinPopupController::ShowNoConnectionPopup() {
  // The content makes way for the network popup and returns afterwards, because the spin is still
  // on offer; OnError, by contrast, closes the wheel.
  co_await HideContent();
  co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
  co_await ShowContent();
}

// The message is taken by value, so the coroutine owns it across its waits even when the caller
// passed a temporary.
Task<> LuckySpinPopupController::OnError(std::string message) {
  KelvoLogger::Error("[LuckySpinPopupController] Error! {0}", message);
  co_await HideContent();
  co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
  co_await DismissPopup();
}

Task<> LuckySpinPopupController::DismissPopup() {
  const auto view = View();
  if (!view) co_return;
  // Done before the wait, so a download that fails while the popup is closing no longer reaches
  // OnAdFailed.
  UnsubscribeAdEvents();
  co_await view->Dismiss();
}

void LuckySpinPopupController::TryToSubscribeAdEvents() {
  const auto& cost = _luckySpinModel->currentConfig.cost;
  if (cost && cost->type == Shop::CostType::Ad) {
    SubscribeAdEvents();
  } else {
    UnsubscribeAdEvents();
  }
}

void LuckySpinPopupController::SubscribeAdEvents() {
  // The exchange returns the previous state, so a second call in a row does nothing. Two ad-priced
  // spins one after the other thus keep one subscription per event.
  if (std::exchange(_subscribedAdNetwork, true)) return;
  _adMonetizationController->AdDownloadReady.Subscribe(this, &LuckySpinPopupController::OnAdReady);
  _adMonetizationController->AdDownloadFail.Subscribe(this, &LuckySpinPopupController::OnAdFailed);
  _adMonetizationController->AdDownloadStarted.Subscribe(this, &LuckySpinPopupController::OnAdLoadStart);
}

void LuckySpinPopupController::UnsubscribeAdEvents() {
  // Does nothing unless subscribed, so DismissPopup and Dispose may both call it.
  if (!std::exchange(_subscribedAdNetwork, false)) return;
  _adMonetizationController->AdDownloadReady.Unsubscribe(this);
  _adMonetizationController->AdDownloadFail.Unsubscribe(this);
  _adMonetizationController->AdDownloadStarted.Unsubscribe(this);
}

void LuckySpinPopupController::OnAdLoadStart(const Services::KelvoAdInfo& info) {
  const auto view = View();
  // Other ad types also raise this event, but only a rewarded ad can pay for a spin. The readiness
  // is asked for, not assumed from the start of a download.
  if (view && _canUpdateLoadingText && info.adType == Rewarded) {
    view->SetAdLoadingState(_adMonetizationController->IsRewardedAdReady());
  }
}

void LuckySpinPopupController::OnAdReady(const Services::KelvoAdInfo& info) {
  _popupData.isAdReady = info.adType == Rewarded;
  const auto view = View();
  if (view && _canUpdateLoadingText && info.adType == Rewarded) view->SetAdLoadingState(true);
}

void LuckySpinPopupController::OnAdFailed() {
  // Comes before the check for a running spin, so a failure during a spin also frees the button's
  // updates.
  _canUpdateLoadingText = true;
  // Once a spin is under way its payment may have been taken: it runs to its prize.
  if (_isSpinning) {
    Log("On Ad Failed during a spin: ignored");
    return;
  }
  // With no spin running nothing has been paid, so the popup can close without owing a prize.
  OnError("On Ad Failed").RunSilent();
}

}  // namespace Kelvo::Lumora::LiveEvents
