/*
 * Runs the popup offered after a lost race and turns its three buttons into a claim and a close.
 * Each handler first writes the choice into the race's userRetryState, then runs the claim, so the
 * order matters: the state must be right before the claim starts. A choice that fails sets the
 * state back to None and leaves the popup open for another one. The ways out meet in
 * DismissPopupAndCarRace, which lets only the first caller through.
 */
#include "meta/car_race/controller/car_race_retry_controller.h"

#include "app/player/player_model.h"
#include "app/shop/i_shop_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_tasks.h"
#include "kit/ads/i_ad_monetization_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/car_race/car_race_scene_tasks.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "meta/car_race/view/car_race_retry_popup.h"

namespace Kelvo::Lumora::CarRace {

Task<> CarRaceRetryController::ShowPopup() {
  // Offline no retry could be claimed, so the scene closes without an offer.
  if (!_network->IsConnected()) {
    co_await DismissPopupAndCarRace();
    co_return;
  }
  const auto task = Make<App::PopupTask>(Popups::PopupType::CarRaceRetryPopup);
  task->Run().RunSilent();
  const Ref<CarRaceRetryPopup> popup = co_await task->GetPopup<CarRaceRetryPopup>();
  // Without a popup the scene would be left with no way out.
  if (!popup) {
    co_await DismissPopupAndCarRace();
    co_return;
  }
  _popup = popup;
  _analytics->LogEventRetryPopup("open", _eventModel->raceModel);
  popup->AdWatchClicked.Subscribe(this, [this] { OnAdWatchButtonClicked().RunSilent(); });
  popup->RetryWithCoinClicked.Subscribe(this, [this] { OnRetryWithCoinButtonClicked().RunSilent(); });
  popup->DismissClicked.Subscribe(this, [this] { OnDismissButtonClicked().RunSilent(); });
  popup->SetText(_eventModel->stage);
  co_await task->WaitForDismissal();
}

void CarRaceRetryController::ShowLoading(bool show) {
  if (const Ref<CarRaceRetryPopup> popup = _popup.Lock()) {
    popup->SetInteraction(!show);
    popup->SetLoadingState(show);
  }
}

Task<> CarRaceRetryController::DismissPopupAndCarRace() {
  // The flag is not cleared again, so the popup and the scene are closed once per controller. A
  // second caller returns at once and does not wait for the first one's close.
  if (std::exchange(_isClosing, true)) co_return;
  KelvoLogger::Info("[CarRace] DismissCarRace");
  if (const Ref<CarRaceRetryPopup> popup = _popup.Lock()) co_await popup->Dismiss();
  co_await _closeScene->Execute();
}

Task<> CarRaceRetryController::OnAdWatchButtonClicked() {
  RaceModel& race = _eventModel->raceModel;
  _analytics->LogEventRetryPopup("click", race);
  // Set before the ad task starts, because that task is handed the claim and runs it itself.
  race.userRetryState = Shop::CostType::Ad;
  // A copy, since the claim changes the race before the success is reported.
  const RaceModel atTap = race;
  enum class Then { Stay, Close, ClaimAndClose };
  // Shared with the callbacks, which only note the outcome; the closing is done below, after the
  // ad task has ended. Stay is the default, so an ad that reports neither a success nor a failure
  // to show leaves the popup open.
  auto then = std::make_shared<Then>(Then::Stay);
  const auto succeeded = [this, atTap, then] {
    _analytics->LogEventRetryPopup("success", atTap);
    *then = Then::Close;
  };
  // Both ways of using up a reward, one granted earlier and one from the ad just shown, end in the
  // same success handler. A failed use only lifts the loading state and leaves the outcome at
  // Stay.
  Services::ShowAndConsumeRewardedAdCallbacks callbacks{.grantedRewardConsumeStart = [this] { ShowLoading(true); },
                                                        .grantedRewardConsumeSuccess = succeeded,
                                                        .grantedRewardConsumeFail = [this] { ShowLoading(false); },
                                                        .showRewardedAdStart = [this] { ShowLoading(true); },
                                                        .showRewardedAdFail = [then] { *then = Then::ClaimAndClose; },
                                                        .showedRewardedAdConsumeSuccess = succeeded,
                                                        .showedRewardedAdConsumeFail = [this] { ShowLoading(false); }};
  co_await Make<Services::ShowAndConsumeRewardedAdTask>(std::string(Services::AdMonetizationConstants::CarRaceRetry),
                                                        _claim.Get(), std::move(callbacks))
      ->Execute();
  switch (*then) {
    case Then::ClaimAndClose:
      // An ad that failed to show still retries.
      co_await _claim->Execute();
      [[fallthrough]];
    case Then::Close:
      co_await DismissPopupAndCarRace();
      break;
    case Then::Stay:
      // The ad came to nothing: a later close must not send the ad's retry.
      race.userRetryState = Shop::CostType::None;
      ShowLoading(false);
      break;
  }
}

Task<> CarRaceRetryController::OnRetryWithCoinButtonClicked() {
  RaceModel& race = _eventModel->raceModel;
  // Read before the claim, which changes the race; the spend logged below must be the cost the
  // player saw.
  const int cost = race.GetRetryCoinCost();
  // An exact balance is enough: at a cost of 100, 100 coins go on to the claim and 99 open the
  // shop. After the shop the popup comes back and the player has to tap again, as nothing is
  // retried on its own.
  if (_player->Coin() < cost) {
    const Ref<CarRaceRetryPopup> popup = _popup.Lock();
    if (popup) co_await popup->Hide();
    co_await _shop->TryShowShop({.placement = Shop::ShopPlacement::CarRaceRetry,
                                 .earnCurrencyLocation = Analytics::EarnLocation::CarRaceRetry,
                                 .internalShow = true,
                                 .section = Shop::ShopSection::Coin});
    if (popup) co_await popup->Show();
    co_return;
  }
  ShowLoading(true);
  race.userRetryState = Shop::CostType::Coin;
  // The coins go only when the server has taken the retry, as its answer or a later state says, and once.
  if (!co_await _claim->Execute()) {
    // Without this a later ad or close would start from a coin choice that was not taken.
    race.userRetryState = Shop::CostType::None;
    ShowLoading(false);
    co_return;
  }
  // A false result means no coins were taken by this call, so no spend is logged; the header is
  // refreshed either way.
  if (CarRaceEventReceiver::TakeCoinRetry(race, *_player, *_persistence)) _analytics->LogCoinSpendEvent(cost);
  _header->UpdateCoin(true).RunSilent();
  co_await DismissPopupAndCarRace();
}

Task<> CarRaceRetryController::OnDismissButtonClicked() {
  RaceModel& race = _eventModel->raceModel;
  // Closing after an ad that came to nothing is no retry.
  race.userRetryState = Shop::CostType::None;
  // Not turned on again, since both ways on from here close the popup.
  if (const Ref<CarRaceRetryPopup> popup = _popup.Lock()) popup->SetInteraction(false);
  if (!_network->IsConnected()) {
    co_await DismissPopupAndCarRace();
    co_return;
  }
  KelvoLogger::Info("[CarRace] OnRetryDismissClicked");
  _analytics->LogEventRetryPopup("close", race);
  // The result is not looked at: the player has chosen to leave, so the scene closes even when the
  // claim fails.
  co_await _claim->Execute();
  co_await DismissPopupAndCarRace();
}

}  // namespace Kelvo::Lumora::CarRace
