/*
 * Brings up the race's start popup through the town queue and carries a tap on start through to
 * the scene. Show checks the race state, the session limit, the last task and the connection, then
 * queues a task; the task checks the state again at its turn, shows the popup and waits. The
 * buttons go back to the controller, which sends the join and opens the scene. Two completions
 * hold this together: _holding keeps the queue item open until a button's work is over, and
 * _sceneClosed keeps that work open until the scene is disposed.
 */
#include "meta/car_race/controller/car_race_popup_controller.h"

#include "engine/runtime/signal_bus.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/car_race/car_race_scene_tasks.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/car_race/view/car_race_start_popup.h"

namespace Kelvo::Lumora::CarRace {

CarRaceShowPopupTask::CarRaceShowPopupTask(Weak<CarRacePopupController> controller, std::function<bool()> condition)
    : _controller(std::move(controller)), _condition(std::move(condition)) {
  itemName = EnumName(Popups::PopupType::CarRacePopup);
}

Task<> CarRaceShowPopupTask::Execute() {
  // The race can change while the task waits in the queue, so the condition is asked again at its
  // turn. An empty condition cancels as well.
  if (!_condition || !_condition()) {
    KelvoLogger::Info("[CarRace] CarRaceShowPopupTask Cancelled");
    Cancel();
    co_return;
  }
  KelvoLogger::Info("[CarRace] CarRaceShowPopupTask Execute");
  const auto show = Make<App::PopupTask>(Popups::PopupType::CarRacePopup);
  show->Run().RunSilent();
  const Ref<CarRaceStartPopup> popup = co_await show->GetPopup<CarRaceStartPopup>();
  if (!popup) {
    Hold(false);
  } else {
    _popup = popup;
    co_await WhenAny(PopupFlow(popup), GetAwaiter());
  }
  Complete();
}

Task<> CarRaceShowPopupTask::PopupFlow(Ref<CarRaceStartPopup> popup) {
  // Subscribed before the wait for the show, so that an early tap is not lost.
  popup->StartClicked.Subscribe(this, [this] { OnStartRaceClicked().RunSilent(); });
  popup->DismissClicked.Subscribe(this, [this] { OnDismissClicked(); });
  co_await popup->GetShowAwaiter();
  if (const Ref<CarRacePopupController> controller = _controller.Lock()) controller->OnPopupShown();
  co_await popup->GetDismissAwaiter();
  // The dismissal alone does not end the flow: after a join the popup goes first and the race
  // scene follows, and Hold comes once that has closed. A new path in the button handlers must
  // therefore end in Hold.
  co_await _holding;
}

Task<> CarRaceShowPopupTask::OnStartRaceClicked() {
  const Ref<CarRacePopupController> controller = _controller.Lock();
  const Ref<CarRaceStartPopup> popup = _popup.Lock();
  if (!controller || !popup) {
    DismissPopup();
    Hold(false);
    co_return;
  }
  // Blocks a second tap while the join is awaited. Nothing turns it on again, as each way on from
  // here dismisses the popup.
  popup->SetInteraction(false);
  if (controller->HasNoNetwork()) {
    controller->TryEnqueueNoConnectionPopup().RunSilent();
    DismissPopup();
    Hold(false);
    co_return;
  }
  const bool joined = co_await controller->OnStartRaceClicked();
  DismissPopup();
  if (joined) co_await controller->OpenCarRaceScene();
  Hold(joined);
}

void CarRaceShowPopupTask::OnDismissClicked() {
  DismissPopup();
  Hold(false);
}

void CarRaceShowPopupTask::DismissPopup() {
  if (const Ref<CarRaceStartPopup> popup = _popup.Lock()) popup->Dismiss().RunSilent();
}

// PopupFlow can be waiting on the popup or on _holding, so both are ended before the base class's
// own cancel.
void CarRaceShowPopupTask::OnCancel() {
  if (const Ref<CarRaceStartPopup> popup = _popup.Lock()) popup->DismissInstantly();
  _holding.Cancel();
  QueueTask::OnCancel();
}

void CarRacePopupController::Initialize() {
  // A claimed race lets the next stage's popup show again in the same session.
  _signals->On<CarRaceClaimExitSignal>().Subscribe(
      this, [this](const CarRaceClaimExitSignal&) { _eventModel->isPopupShownInSession = false; });
}

bool CarRacePopupController::IsEventActiveAndNotInStage() const {
  const bool canStart = _eventModel->IsEventActive() && _eventModel->raceModel.myState == MyRaceState::NotInStage;
  KelvoLogger::Info("[CarRacePopupController] CanStartCarRace {0}", canStart);
  return canStart;
}

bool CarRacePopupController::IsPreview() const { return _eventModel->isPreview; }

// The limit counts only when the caller asks for it: with the popup already shown in this session,
// true gives false, while false still lets a race that can be shown through.
bool CarRacePopupController::CanEnqueuePopup(bool checkForSessionLimit) const {
  const bool canShow = CanShowPopup();
  KelvoLogger::Info(
      "[CarRacePopupController] canShow {0}, isPreview:{1}, is shown in session {2} "
      "checkForSessionLimit:{3}",
      canShow, _eventModel->isPreview, _eventModel->isPopupShownInSession, checkForSessionLimit);
  return canShow && (!checkForSessionLimit || !_eventModel->isPopupShownInSession);
}

void CarRacePopupController::UsePopupSessionLimit() { _eventModel->isPopupShownInSession = true; }

Ref<CarRaceShowPopupTask> CarRacePopupController::GetCarRaceShowPopupTask() {
  return Make<CarRaceShowPopupTask>(Weak<CarRacePopupController>(this), [this] { return CanShowPopup(); });
}

void CarRacePopupController::Show(bool checkForSessionLimit) {
  KelvoLogger::Info("[CarRace] Trying to show popup");
  if (!CanEnqueuePopup(checkForSessionLimit)) return;
  // A task still under way blocks another one. Offline, nothing is queued and the session's
  // showing is kept, since it is marked only below.
  if ((_lastTask && !_lastTask->IsCompleted()) || !_network->IsConnected()) return;
  KelvoLogger::Info("[CarRace] CarRacePopupController Added task in queue");
  // Previews do not use up the session's showing.
  if (!_eventModel->isPreview) UsePopupSessionLimit();
  _lastTask = GetCarRaceShowPopupTask();
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::CarRace, _lastTask);
}

Task<bool> CarRacePopupController::OnStartRaceClicked() {
  KelvoLogger::Info("[CarRace] OnStartRace clicked");
  // A preview's popup can be up without an active event, and the event can end while the popup is
  // open; a tap then joins nothing. The join is logged only after StartMyRace has succeeded.
  if (!IsEventActiveAndNotInStage()) co_return false;
  if (!co_await _raceNetwork->StartMyRace()) co_return false;
  _analytics->LogEventJoin();
  co_return true;
}

Task<> CarRacePopupController::OpenCarRaceScene() {
  co_await _openScene->Execute();
  // An earlier wait is resolved before emplace replaces its completion, or its caller would be
  // left waiting.
  if (_sceneClosed) _sceneClosed->Resolve();
  _sceneClosed.emplace();
  co_await _sceneClosed->GetTask();
}

// Lets OpenCarRaceScene return, and with it the start popup's task. If no scene was opened through
// this controller, there is nothing to resolve.
void CarRacePopupController::OnCarRaceSceneDispose() {
  if (_sceneClosed) _sceneClosed->Resolve();
}

Task<> CarRacePopupController::TryEnqueueNoConnectionPopup() {
  if (!HasNoNetwork()) co_return;
  KelvoLogger::Info("[CarRace][PopupController] NO INTERNET CONNECTION, skipping...");
  co_await _badNetwork->ShowNoNetwork(false);
}

void CarRacePopupController::OnPopupShown() { _analytics->LogEventStartPopup(); }

}  // namespace Kelvo::Lumora::CarRace
