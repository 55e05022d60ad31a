/*
 * Decides whether the race's icon is shown and keeps its rank, words and score animation current.
 * A reload weighs the event's state against the downloaded art, shows or hides the icon and
 * refreshes its text. Once the icon has appeared, the points gained are played first and the rank
 * is updated after them. `_previousScore` carries the score last accounted for from one showing to
 * the next, and the in-progress flags keep overlapping coroutines from animating the same view.
 */
#include "meta/car_race/controller/car_race_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/controller/car_race_main_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/view/car_race_icon_view.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::CarRace {
namespace {

using Services::RemoteAssetHelpers::IsAssetDownloaded;

constexpr float IconsShowSeconds = 0.35f;

}  // namespace

void CarRaceIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .expireDate = _eventModel->endDate},
       std::string(AssetKey));
  // The cached score counts as already shown, so the icon plays an animation only if the model's
  // score is higher than that.
  _previousScore = _cache->GetMyRacerScore();
  _scoreAnimations->Register(Weak<IIconScoreAnimationController>(this));
}

// An active event or a finished race needs the full art, a preview just the icon and the popup; in
// any other state the icon stays away. The art is checked on each call, so a reload after a
// download can turn the answer to true.
bool CarRaceIconController::CanShowIcon() const {
  KelvoLogger::Info("[CarRace][icon] is event active: {0}, isPreview: {1}", _eventModel->IsEventActive(),
                    _eventModel->isPreview);
  const RaceModel& race = _eventModel->raceModel;
  // A finished race stays on its icon until it is claimed, also after the event.
  if (_eventModel->IsEventActive() || race.DidRaceOrEventFinish()) {
    const bool ready = IsAssetDownloaded(*this, CarRaceAssetLabel);
    KelvoLogger::Info("[CarRace][icon] Event active me and is Asset ready = {0}", ready);
    return ready;
  }
  if (_eventModel->isPreview) {
    const bool icon = IsAssetDownloaded(*this, CarRaceAssetIcon);
    const bool popup = IsAssetDownloaded(*this, CarRaceAssetPopup);
    KelvoLogger::Info("[CarRace][icon] Preview active and is Asset ready = {0}", icon && popup);
    return icon && popup;
  }
  return false;
}

Task<> CarRaceIconController::Reload() {
  // Without a race the count starts over. A score of 8 kept from an earlier race would swallow the
  // first points of the next, since 8 < 3 is false.
  if (_eventModel->raceModel.myState == MyRaceState::NotInStage) _previousScore = 0;
  const bool canShow = CanShowIcon();
  KelvoLogger::Info("[CarRaceIconController] Can Show: {0}, _previousScore: {1}", canShow, _previousScore);
  co_await SetActive(canShow, true);
  // A finished race has no time left to count down.
  UpdateExpireDate(_eventModel->endDate);
  // Applied on each reload and not just on a change, so that a view which appeared after the last
  // change also shows the present status.
  OnConnectionStatusChanged(_networkChecker->Status());
  // While the score animation runs the text is left alone; `OnShown` updates it as soon as the
  // animation has ended.
  if (!_isScoreAnimationInProgress) UpdateRankAndStateText().RunSilent();
}

Task<> CarRaceIconController::UpdateRankAndStateText() {
  CarRaceIconView* view = View<CarRaceIconView>();
  if (!view || _isRankAnimationInProgress || !IsAssetDownloaded(*this, CarRaceAssetLabel)) co_return;
  const RaceModel& race = _eventModel->raceModel;
  if (_eventModel->IsExpired() && !race.DidRaceOrEventFinish()) co_return;
  // A call that comes while the rank is animating returns above instead of starting a second
  // animation. `Finally` lowers the flag however the coroutine ends.
  _isRankAnimationInProgress = true;
  const Finally done([this] { _isRankAnimationInProgress = false; });
  view->SetRaceStateText(race.myState, race.myRacerState, _eventModel->eventState, _eventModel->isPreview);
  co_await view->UpdateRank(race.GetMyRank(), true);
}

void CarRaceIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (CarRaceIconView* view = View<CarRaceIconView>())
    view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
}

Task<> CarRaceIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  if (!_networkChecker->IsConnected()) {
    KelvoLogger::Info("[CarRace][icon] NO INTERNET CONNECTION, skipping...");
    co_await ShowNoConnectionPopup();
    co_return;
  }
  // `_iconClicked` turns away a second tap while the first is handled, and `_canClickIcon` a tap
  // while `OnShown` plays. Nothing is awaited between this check and raising the flag, so two taps
  // cannot both pass.
  if (_iconClicked || !_canClickIcon) co_return;
  _iconClicked = true;
  const Finally done([this] { _iconClicked = false; });
  const RaceModel& race = _eventModel->raceModel;
  KelvoLogger::Info("[CarRace][Icon] On Car race icon clicked: myState: {0}", EnumName(race.myState));
  // The end date can pass while the event still counts as active. A tap then opens nothing, unless
  // a finished race is waiting.
  if (_eventModel->IsExpired() && _eventModel->IsEventActive() && !race.DidRaceOrEventFinish()) {
    KelvoLogger::Info("[CarRace][Icon] Event time is expired but user clicked the icon, not showing anything");
    co_return;
  }
  const Ref<CarRaceMainController> delegate = _delegate.Lock();
  if (_eventModel->isPreview) {
    if (delegate) delegate->OnCarRaceIconPreviewClicked();
  } else if (race.myState != MyRaceState::NotInStage || _eventModel->eventState != RaceEventState::Finish) {
    if (delegate) delegate->OnCarRaceIconClicked();
  } else {
    // Reached when the event has finished and the player is in no stage: there is nothing left to
    // open, so the icon goes.
    co_await SetActive(false, true);
    _iconsPanel->ShowAllIcons(IconsShowSeconds);
  }
}

void CarRaceIconController::OnIconDidShow() {
  RemoteIconController::OnIconDidShow();
  OnShown().RunSilent();
}

// Taps are refused until the score and the rank have been played in turn.
Task<> CarRaceIconController::OnShown() {
  BeginScoreAnimation();
  _canClickIcon = false;
  co_await TryUpdateScore();
  co_await UpdateRankAndStateText();
  // Stopped before the state is looked at, so an icon shown again after the player has joined does
  // not keep shaking.
  _shake.Stop();
  if (_eventModel->raceModel.myState == MyRaceState::NotInStage) StartShakeLoop();
  _canClickIcon = true;
  EndScoreAnimation();
}

// Also answers `IsAvailableForScoreAnimationCalculation`, so both agree. From 3 to 5 plays; from 5
// to 5 does not, nor does any gain outside a running race.
bool CarRaceIconController::WillPlayScoreAnimation() const {
  return _eventModel->raceModel.myRacerState == MyRacerState::Racing && _previousScore < _eventModel->GetMyRacerScore();
}

Task<> CarRaceIconController::TryUpdateScore() {
  if (_isScoreAnimationInProgress) co_return;
  if (WillPlayScoreAnimation()) {
    _isScoreAnimationInProgress = true;
    const Finally done([this] { _isScoreAnimationInProgress = false; });
    const int diff = _eventModel->GetMyRacerScore() - _previousScore;
    KelvoLogger::Info(
        "[CarRaceIconController] Will play score update animation, _previousScore: {0}, "
        "scoreDifference: {1}",
        _previousScore, diff);
    if (CarRaceIconView* view = View<CarRaceIconView>()) {
      view->AnimateScoreUpdate(diff, Durations().phase1Duration, Durations().phase1DelayAfter,
                               {.raceStage = _eventModel->stage,
                                .totalStep = _eventModel->raceModel.finishScore,
                                .isMyCar = true,
                                .hasRacer = true});
      // Points are reported as they are shown, not as they are won: two levels completed between
      // showings, from 3 to 5, make one event of 2.
      _analytics->LogRacePointIncrease(diff);
      // The animation was started without being awaited, so its whole length is waited out here
      // with the in-progress flag still raised.
      co_await Delay(CarRaceIconView::ScoreAnimationDuration + Durations().phase1Duration +
                     Durations().phase1DelayAfter);
    }
  }
  // Taken over also when nothing was played, so a score that has dropped becomes the new base.
  _previousScore = _eventModel->GetMyRacerScore();
  KelvoLogger::Info(
      "[CarRaceIconController] _previousScore is set to _carRaceEventModel.GetMyRacerScore(), "
      "_previousScore: {0}",
      _previousScore);
}

// Unscaled time keeps the interval in real seconds whatever the game's time scale is. The timer is
// kept in `_shake`, through which the shaking is stopped.
void CarRaceIconController::StartShakeLoop() {
  _shake = Every(
      ShakeSeconds,
      [this] {
        if (CarRaceIconView* view = View<CarRaceIconView>()) view->PlayOnlyShakeAnimation().RunSilent();
      },
      Clock::Unscaled);
}

void CarRaceIconController::OnIconDidHide() {
  RemoteIconController::OnIconDidHide();
  _shake.Stop();
}

void CarRaceIconController::OnIconTimerExpired() {
  // The flag is not raised again, so just the first expiry fetches the events at once.
  if (_canFetchImmediateOnExpire) {
    _canFetchImmediateOnExpire = false;
    _events->FetchEventsImmediately();
  }
  // A race that waits for its claim keeps its icon.
  if (!_eventModel->raceModel.DidRaceOrEventFinish()) SetActive(false, true).RunSilent();
}

}  // namespace Kelvo::Lumora::CarRace
