/*
 * Halts the game when the web service reports a duplicate session, and offers the player a way to
 * reconnect. ShowPopup stops what is running and queues the popup, whose button leads to
 * Reconnect; a successful sync while the popup is queued or open restarts the game. One flag,
 * raised for as long as ShowPopup runs, holds back repeated reports and tells the sync's handler
 * whether to restart.
 */
#include "app/startup/duplicate_session_controller.h"

#include "app/player/player_duplicate_session_model.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/startup/duplicate_session_popup.h"
#include "app/startup/project_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "protocol/transport/i_flat_web_service.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/popups/i_popup_canvas.h"

namespace Kelvo::Lumora::App {
namespace {

// How long the sync after a successful login has to restart the game, before the player may try again.
constexpr float ReconnectPatienceSeconds = 15;

}  // namespace

void DuplicateSessionController::Initialize() {
  _web->OnDuplicateSession.Subscribe(this, &DuplicateSessionController::OnDuplicateSession);
  _sync->OnPlayerSyncSuccess.Subscribe(this, [this](bool) {
    if (IsPopupInQueueOrActive()) _restart->Execute();
  });
}

void DuplicateSessionController::OnPlayerSyncReturnedDuplicateSession() {
  if (_otherDevice->HasDataFromOtherDevice()) _restart->Execute();
}

bool DuplicateSessionController::IsPopupInQueueOrActive() const {
  KelvoLogger::Info("[DuplicateSessionController] isPopupInQueueOrActive: {0}", BoolText(_isPopupInQueueOrActive));
  return _isPopupInQueueOrActive;
}

void DuplicateSessionController::OnDuplicateSession() {
  if (_project->IsSwitchSceneInProgress()) {
    KelvoLogger::Info("[DuplicateSessionController] OnDuplicateSession->Switch is in progress, return");
  } else if (!IsPopupInQueueOrActive()) {
    ShowPopup().RunSilent();
  }
}

void DuplicateSessionController::StopGame() {
  _liveEvents->EnableEventSync(false);
  _liveEvents->Pause();
  _shopCatalogue->Pause();
  KelvoLogger::Info("[DuplicateSessionController] ClearQueue");
  _queue->CancelActiveItemAndClearAllContext();
  _popupCanvas->DismissActivePopupsInstantly();
}

Task<> DuplicateSessionController::ShowPopup() {
  // Raised before anything else, so that a report arriving while the game is being stopped does
  // not start a second popup.
  _isPopupInQueueOrActive = true;
  // Lowers the flag on each way out, including the early return without a popup and an exception.
  const Finally ended([this] { _isPopupInQueueOrActive = false; });
  // Must come before the popup is queued, since it clears the queue.
  StopGame();

  KelvoLogger::Info("[DuplicateSessionController] ShowPopup");
  const auto task = Make<PopupTask>(Popups::PopupType::DuplicateSessionPopup);
  _queue->Enqueue(PebblemoorQueueItemType::Popup, task);
  const auto popup = co_await task->GetPopup<DuplicateSessionPopup>();
  if (!popup) co_return;

  _popup = popup;
  _popupCanvas->SetSortingOrderToTop();
  // Swipes are off while the popup is open, and come back with the sorting order once it is
  // dismissed.
  _swipes->EnableInput(false);
  popup->ReconnectClicked.Subscribe(this, [this] { Reconnect().RunSilent(); });
  co_await popup->GetDismissAwaiter();
  _popupCanvas->ResetSortingOrder();
  _swipes->EnableInput(true);
}

Task<> DuplicateSessionController::Reconnect() {
  KelvoLogger::Info("[DuplicateSessionController] OnReconnectClicked");
  // Keeps a second tap from starting another login during this one.
  _popup->SetReconnectButtonInteraction(false);
  _queue->ClearAllQueueContexts();
  // A failed login gives the button back at once. After a successful one the restart is expected
  // from the sync's handler, and the button returns only if 15 seconds pass without it.
  if (co_await _sync->AuthenticateAndSyncOnDuplicateSession()) co_await DelayUnscaled(ReconnectPatienceSeconds);
  // Checked again, as the popup may have gone during the waits.
  if (_popup) _popup->SetReconnectButtonInteraction(true);
}

}  // namespace Kelvo::Lumora::App
