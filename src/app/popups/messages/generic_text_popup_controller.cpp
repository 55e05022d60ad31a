/*
 * Turns a request for a generic text into a popup task, and chooses the text when the network may
 * be to blame. A request goes either through the action queue, where it gets a context and a
 * place, or internally, where the task is run at once. The network controller first asks Blame for
 * a text and then hands the result to the text controller by one of these two ways.
 */
#include "app/popups/messages/generic_text_popup_controller.h"

#include "kit/popups/popup_task.h"

namespace Kelvo::Lumora::Popups {

using enum GenericTextPopupType;

Task<> GenericTextPopupController::Show(GenericTextPopupData data, std::string_view context, bool addToFirst) {
  const auto task = Make<App::PopupTask>(PopupType::GenericTextPopup, std::move(data));
  const Ref<QueueItem> item = addToFirst ? _queue->AddToFirst(context, task)
                                         : _queue->Enqueue(context, App::PebblemoorQueueItemType::Popup, task);
  // Without a queue item there is nothing to wait for, so the caller gets a finished task and does
  // not hang.
  return item ? task->WaitForDismissal() : Completed();
}

Task<> GenericTextPopupController::ShowInternal(GenericTextPopupData data) {
  const auto task = Make<App::PopupTask>(PopupType::GenericTextPopup, std::move(data));
  // The run is started and left alone; the caller waits for the dismissal instead.
  task->Run().RunSilent();
  return task->WaitForDismissal();
}

std::optional<GenericTextPopupType> BadNetworkPopupController::Blame(GenericTextPopupType offlineText) const {
  const NetworkStatus status = _network->Status();
  // Maintenance outranks the caller's text: a level request then shows the maintenance message and
  // not LevelNetwork.
  if (status == NetworkStatus::Maintenance) return Maintenance;
  if (status == NetworkStatus::NotReachable || status == NetworkStatus::Disconnected) return offlineText;
  return std::nullopt;
}

Task<> BadNetworkPopupController::ShowNoNetwork(bool isInternal, std::string context) {
  const std::optional<GenericTextPopupType> text = Blame(NoNetwork);
  // With no network fault no popup is made, and the caller goes on at once.
  if (!text) return Completed();
  if (isInternal) return _texts->ShowInternal(*text);
  return _texts->Show(*text, context.empty() ? _queue->CurrentContextType() : context, true);
}

Task<> BadNetworkPopupController::ShowForLevel(bool isInternal) {
  // Some text is shown in any case: LevelNetwork when disconnected, Maintenance during
  // maintenance, and otherwise NoLevel, since the levels have then run out.
  return ShowInTurn(Blame(LevelNetwork).value_or(NoLevel), isInternal);
}

Task<> BadNetworkPopupController::ShowForTown(bool isInternal) {
  return ShowInTurn(Blame(TownNetwork).value_or(NoTown), isInternal);
}

Task<> BadNetworkPopupController::ShowInTurn(GenericTextPopupType text, bool isInternal) {
  return isInternal ? _texts->ShowInternal(text) : _texts->Show(text, _queue->CurrentContextType(), false);
}

}  // namespace Kelvo::Lumora::Popups
