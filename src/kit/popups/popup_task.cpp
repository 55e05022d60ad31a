/*
 * Takes a popup through its turn in the queue: create it, give it its data, show it, await its
 * dismissal, then complete the item. `_created` carries the popup, or null, from there to GetPopup
 * and WaitForDismissal, which may be awaited before the turn comes. Removal and cancellation
 * resolve it with null.
 */
#include "kit/popups/popup_task.h"

#include "ui/popups/popup_provider.h"

namespace Kelvo::Lumora::App {

Task<> PopupTask::Execute() {
  const Ref<Ui::IPopup> popup = co_await _popupProvider->Create(itemName, _creation.Token());
  _popup = popup;
  _created.Resolve(popup);
  if (_popup) {
    if (_popupData) popup->SetData(*_popupData);
    co_await popup->Show();
    co_await popup->GetDismissAwaiter();
  }
  Complete();
}

Task<> PopupTask::WaitForDismissal() {
  if (const Ref<Ui::IPopup> popup = co_await _created) co_await popup->GetDismissAwaiter();
}

void PopupTask::OnRemove() {
  _created.Resolve(nullptr);
  QueueTask::OnRemove();
}

void PopupTask::OnCancel() {
  // The item must count as cancelled, although the dismissal lets `Execute` run to its end.
  const Ref<Ui::IPopup> popup = _popup.Lock();
  _creation.Cancel();
  QueueTask::OnCancel();
  if (popup) popup->DismissInstantly();
  // Releases those who still wait for a popup that was not created before the cancellation.
  _created.Resolve(nullptr);
}

Task<> ConditionalPopupTask::Execute() {
  if (_condition()) return PopupTask::Execute();
  // Cancelling, unlike a plain return, also resolves `_created`, so GetPopup yields null.
  OnCancel();
  return Completed();
}

}  // namespace Kelvo::Lumora::App
