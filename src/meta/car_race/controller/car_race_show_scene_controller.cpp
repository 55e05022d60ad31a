/*
 * Brings the race scene up through the town queue and follows it with the next popup once it has
 * closed. SyncAndShow queues a task that syncs behind the loading view and, on success, runs the
 * scene task inside that same queue item; Show(false) queues the scene task directly. Scene task
 * and controller meet at _sceneAwaiter: opening creates it, and the scene's dispose or the task's
 * cancel resolves it. _lastSyncTask and _lastShowTask are kept so that a second request is turned
 * away while one is unfinished.
 */
#include "meta/car_race/controller/car_race_show_scene_controller.h"

#include "app/popups/messages/generic_text_popup_data.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "meta/car_race/car_race_scene_tasks.h"
#include "meta/car_race/controller/car_race_popup_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/main_scene/i_loading_view_controller.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// After a won race the next stage's popup comes a moment after the scene.
constexpr float NextStageDelay = 1;

}  // namespace

CarRaceShowSceneTask::CarRaceShowSceneTask(Weak<CarRaceShowSceneController> opener, Ref<CarRaceShowPopupTask> nextPopup)
    : _opener(std::move(opener)), _nextPopup(std::move(nextPopup)) {
  itemName = "CarRaceShowSceneTask";
}

Task<> CarRaceShowSceneTask::Execute() {
  // The member is only weak; this Ref keeps the controller alive across the awaits below.
  const Ref<CarRaceShowSceneController> opener = _opener.Lock();
  if (!opener) {
    Complete();
    co_return;
  }
  KelvoLogger::Info("[CarRaceShowFinishTask] Execute");
  // Comes back only after the scene has closed, since OpenCarRaceScene itself waits on
  // _sceneAwaiter.
  co_await opener->OpenCarRaceScene();
  co_await WhenAny(OnSceneOpened(), GetAwaiter());
  Complete();
}

Task<> CarRaceShowSceneTask::OnSceneOpened() {
  const Ref<CarRaceShowSceneController> opener = _opener.Lock();
  if (!opener) co_return;
  co_await opener->AwaitForSceneDispose();
  KelvoLogger::Info("[CarRaceShowFinishTask] Before trying to open popup");
  if (!opener->CanShowPopup(true)) co_return;
  opener->UsePopupSessionLimit();
  if (opener->DidWin() && !IsCompleted()) co_await Delay(NextStageDelay);
  // The session limit was checked and then used up above, so this second check, made because
  // things may change during the delay, leaves it out.
  if (opener->CanShowPopup(false) && !IsCompleted()) co_await _nextPopup->Run();
}

// Resolving the awaiter lets an Execute that is still suspended in OpenCarRaceScene go on instead
// of waiting for the scene's dispose.
void CarRaceShowSceneTask::OnCancel() {
  _nextPopup->OnRemove();
  if (const Ref<CarRaceShowSceneController> opener = _opener.Lock()) opener->CompleteSceneAwaiterTask();
  QueueTask::OnCancel();
}

Task<> ExecuteWithLoadingViewTask::Execute() {
  KelvoLogger::Info("[ExecuteWithLoadingViewTask] [Execute]");
  _loading->Show();
  if (_network) {
    const bool success = co_await _network();
    // Hidden before either step runs: the success step lasts until the scene has closed, and the
    // spinner would stay up all that time.
    _loading->Hide();
    if (success && _onSuccess) co_await _onSuccess();
    if (!success && _onFailure) co_await _onFailure();
  }
  KelvoLogger::Info("[ExecuteWithLoadingViewTask] [Complete]");
  Complete();
}

void CarRaceShowSceneController::SyncAndShow() {
  if (_lastSyncTask && !_lastSyncTask->IsCompleted()) {
    KelvoLogger::Info("[CarRaceSceneController][SyncAndShow] SyncAndShow is not completed yet");
    return;
  }
  // Show tests this again, but stopping here avoids a sync whose scene would not be opened.
  if (_lastShowTask && !_lastShowTask->IsCompleted()) {
    KelvoLogger::Info("[CarRaceSceneController][CarRace] Show is not completed yet");
    return;
  }
  if (!_network->IsConnected()) return;
  // The server refuses to sync a race that is decided or an event that is over; the race is shown as it stands.
  if (_eventModel->raceModel.DidRaceOrEventFinish() || !_eventModel->IsEventActive()) {
    Show(false).RunSilent();
    return;
  }
  _lastSyncTask = Make<ExecuteWithLoadingViewTask>([this] { return SyncCarRaceData(); },
                                                   [this] { return OpenCarRaceSceneInternally(); },
                                                   [this] { return TimeoutPopup(); });
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::CarRace, _lastSyncTask);
}

Task<bool> CarRaceShowSceneController::SyncCarRaceData() { return _raceNetwork->TrySyncData(); }

Task<> CarRaceShowSceneController::TimeoutPopup() {
  const auto popup = Make<App::PopupTask>(Popups::PopupType::GenericTextPopup,
                                          Popups::GenericTextPopupData(Popups::GenericTextPopupType::LoadingProblem));
  co_await popup->Run();
}

Task<> CarRaceShowSceneController::Show(bool showInternal) {
  if (_lastShowTask && !_lastShowTask->IsCompleted()) {
    KelvoLogger::Info("[CarRaceSceneController][Show] Show is not completed yet");
    co_return;
  }
  if (!_network->IsConnected()) co_return;
  KelvoLogger::Info("[CarRaceSceneController][Show] Added task in queue");
  _lastShowTask =
      Make<CarRaceShowSceneTask>(Weak<CarRaceShowSceneController>(this), _popups->GetCarRaceShowPopupTask());
  if (showInternal) {
    // Awaited in place, so the caller's queue item ends only after the scene and its follow-up
    // popup.
    co_await _lastShowTask->Run();
  } else {
    _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::CarRace, _lastShowTask);
  }
}

Task<> CarRaceShowSceneController::OpenCarRaceScene() {
  co_await _openScene->Execute();
  // Releases whoever still waits on the previous showing before emplace destroys that awaiter.
  if (_sceneAwaiter) _sceneAwaiter->Resolve();
  _sceneAwaiter.emplace();
  co_await _sceneAwaiter->GetTask();
}

Task<> CarRaceShowSceneController::AwaitForSceneDispose() {
  if (_sceneAwaiter) co_await _sceneAwaiter->GetTask();
}

void CarRaceShowSceneController::CompleteSceneAwaiterTask() {
  if (_sceneAwaiter) _sceneAwaiter->Resolve();
}

bool CarRaceShowSceneController::CanShowPopup(bool checkForSessionLimit) const {
  return _popups->CanEnqueuePopup(checkForSessionLimit);
}

void CarRaceShowSceneController::UsePopupSessionLimit() { _popups->UsePopupSessionLimit(); }

// Reads the result alone, so it still holds after RaceModel::Reset has set myState to NotInStage,
// when RaceModel::DidWin is already false.
bool CarRaceShowSceneController::DidWin() const { return _eventModel->raceModel.myRacerState == MyRacerState::Win; }

}  // namespace Kelvo::Lumora::CarRace
