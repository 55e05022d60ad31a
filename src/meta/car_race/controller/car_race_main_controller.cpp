/*
 * Passes what happens around the race to the parts that act on it: a completed level to the model,
 * the cache and the server, an event update to the downloads and the icon, a tap to the popup or
 * the race scene. It keeps no race state of its own and reads the event model afresh on each call.
 * `Initialize` has to run first, since it makes this controller the network's listener and the
 * icon's delegate.
 */
#include "meta/car_race/controller/car_race_main_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/car_race/controller/car_race_icon_controller.h"
#include "meta/car_race/controller/car_race_popup_controller.h"
#include "meta/car_race/controller/car_race_show_scene_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_commands.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::CarRace {

using Services::RemoteAssetHelpers::IsAssetDownloaded;

void CarRaceMainController::Initialize() {
  // Set before the connection is watched, so that a change finds its listener in place. The
  // reference is weak, as is the icon's, which checks that its delegate still exists before each
  // call.
  _network->SetListener(Weak<ICarRaceNetworkLister>(this));
  _network->WatchConnection();
  _icon->SetDelegate(Weak<CarRaceMainController>(this));
}

void CarRaceMainController::OnLevelCompleted() {
  if (!_eventModel->IsEventActive()) {
    KelvoLogger::Info("[CarRace][CarRaceMainController] SKIP SAVING CarRAce SCORE");
    return;
  }
  KelvoLogger::Info("[CarRace][CarRaceMainController] LevelCompleted BEFORE => Score:{0}",
                    _eventModel->GetMyRacerScore());
  // The order matters: the cache stores the score that the model has just updated, and the sync
  // starts after both. It is not awaited, so the level's end does not wait for the server.
  _eventModel->OnLevelCompleted();
  _cache->SaveMyRacerScore(_eventModel->GetMyRacerScore());
  _network->TrySyncData().RunSilent();
  KelvoLogger::Info("[CarRace][CarRaceMainController] LevelCompleted AFTER => Score:{0}",
                    _eventModel->GetMyRacerScore());
}

Task<> CarRaceMainController::ProcessOnEventUpdateResponse() {
  // A race the player holds counts even when the event is no longer active, so its art is still
  // fetched.
  const bool hasRace = _eventModel->raceModel.HasRace();
  const bool forMe = _eventModel->IsEventActive() || hasRace;
  KelvoLogger::Info(
      "[CarRace][CarRaceMainController] event active: {0}, hasRace: {1}, eventActiveForMe: {2}, "
      "isPreview: {3}",
      _eventModel->IsEventActive(), hasRace, forMe, _eventModel->isPreview);
  if (forMe) {
    if (!IsAssetDownloaded(*this, CarRaceIconController::CarRaceAssetLabel)) {
      KelvoLogger::Info("[CarRace][CarRaceMainController]Assets are not ready downloading All");
      co_await Services::DownloadRemoteAsset(*this, std::string(CarRaceIconController::CarRaceAssetLabel));
    }
  } else if (_eventModel->isPreview) {
    std::vector<Task<>> downloads;
    for (const std::string_view label :
         {CarRaceIconController::CarRaceAssetIcon, CarRaceIconController::CarRaceAssetPopup}) {
      if (!IsAssetDownloaded(*this, label))
        downloads.push_back(Services::DownloadRemoteAsset(*this, std::string(label)));
    }
    // The preview's downloads run side by side; with both assets present the list is empty.
    co_await WhenAll(std::move(downloads));
  }
  // Comes after the downloads, because the icon stays hidden while its art is absent.
  _icon->ReloadEvent();
  // Sent last and under a time limit, so a slow answer does not hold back the icon.
  if (_claim->HasLostClaim()) co_await Network::SucceedsWithin(*this, _claim->SendLost(), CarRaceCallTimeout);
}

bool CarRaceMainController::CanShow() const {
  const bool finished = _eventModel->raceModel.DidRaceOrEventFinish();
  const bool canStart = _eventModel->raceModel.myState == MyRaceState::NotInStage && _eventModel->IsEventActive();
  const bool assetsReady = IsAssetDownloaded(*this, CarRaceIconController::CarRaceAssetLabel);
  KelvoLogger::Info(
      "[CarRace][CarRaceMainController] didRaceOrEventFinish: {0}, canShowStartPopup: {1}, "
      "isAssetReady: {2}",
      finished, canStart, assetsReady);
  if (!assetsReady) {
    KelvoLogger::Info("[CarRace][CarRaceMainController] asset is not ready, return");
    return false;
  }
  // A finished race would otherwise pass the checks below and be opened again while its claim is
  // under way.
  if (_eventModel->claiming) {
    KelvoLogger::Info("[CarRace][CarRaceMainController] the race's claim awaits its answer, return");
    return false;
  }
  if (!finished && !canStart) {
    KelvoLogger::Info("[CarRace][CarRaceMainController] can't show car race, return");
    return false;
  }
  return true;
}

Task<> CarRaceMainController::TryShow() {
  if (_eventModel->isPreview || !CanShow()) co_return;
  // Once `CanShow` has passed, a race that is not finished is one that can be started, which
  // leaves the popup.
  if (_eventModel->raceModel.DidRaceOrEventFinish()) {
    _sceneOpener->Show(false).RunSilent();
  } else {
    _popup->Show(true);
  }
}

void CarRaceMainController::OnCarRaceIconClicked() {
  // Without a joined race a tap opens the popup, or nothing if the event is not active. Any other
  // state, racing included, goes to the scene after a sync.
  if (_eventModel->raceModel.myState == MyRaceState::NotInStage) {
    if (_eventModel->IsEventActive()) _popup->Show(false);
    return;
  }
  _sceneOpener->SyncAndShow();
}

void CarRaceMainController::OnCarRaceIconPreviewClicked() { _popup->Show(false); }

void CarRaceMainController::OnCarRaceSceneDispose() { _icon->ReloadEvent(); }

}  // namespace Kelvo::Lumora::CarRace
