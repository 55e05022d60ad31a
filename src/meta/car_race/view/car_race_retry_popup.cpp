/*
 * Offers the retry of a lost stage and turns taps into events for its owner to act on, with the
 * buttons on show chosen from the shared race model.
 */
#include "meta/car_race/view/car_race_retry_popup.h"

#include "engine/scene/templates.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarRaceRetryPopup> Registration;

}  // namespace

void CarRaceRetryPopup::OnAwake() {
  // The flag is checked at the tap itself, so no event is raised while interaction is off.
  OnTap(*_ad, [this] {
    if (_isInteractive) AdWatchClicked.Raise();
  });
  OnTap(*_coin, [this] {
    if (_isInteractive) RetryWithCoinClicked.Raise();
  });
  OnTap(*_close, [this] {
    if (_isInteractive) DismissClicked.Raise();
  });
}

Task<> CarRaceRetryPopup::Show() {
  // Refreshes the buttons for the current race and hides a loading circle left from an earlier
  // request.
  SetLoadingState(false);
  co_await Popup::Show();
}

void CarRaceRetryPopup::SetLoadingState(bool show) {
  _loading->SetVisibility(show);
  // Read again at each change, so a button returns after loading only if its retry is still
  // allowed.
  const RaceModel& race = _eventModel->raceModel;
  _close->GetNode().SetActive(!show);
  _coin->GetNode().SetActive(!show && race.CanRetryWithCoin());
  _ad->GetNode().SetActive(!show && race.CanRetryWithAd());
}

void CarRaceRetryPopup::SetInteraction(bool isEnabled) {
  _isInteractive = isEnabled;
  for (Button* button : {_close.Get(), _ad.Get(), _coin.Get()}) button->SetEnabled(isEnabled);
}

void CarRaceRetryPopup::SetText(int currentStage) {
  _info->SetTerm("CarRace/retry_info", currentStage);
  _cost->SetText(fmt::format("<sprite name=coin> {0}", _eventModel->raceModel.GetRetryCoinCost()));
}

}  // namespace Kelvo::Lumora::CarRace
