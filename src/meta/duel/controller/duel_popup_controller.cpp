/*
 * Queues the entry popup in the Town context and stands between it and DuelMainController. Show
 * waits for the popup to appear, keeps a weak reference and hooks up its buttons; the calls that
 * pass progress on do nothing while no popup is there. Play is checked here for coins and
 * connection before an entry starts.
 */
#include "meta/duel/controller/duel_popup_controller.h"

#include "app/player/player_model.h"
#include "app/shop/i_shop_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/duel/controller/duel_main_controller.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/i_duel_analytics.h"
#include "meta/duel/view/duel_popup.h"

namespace Kelvo::Lumora::Duel {

bool DuelPopupController::CanShow() const { return _network->IsConnected() && _event->IsEventActive(); }

DuelPopupData DuelPopupController::GetPopupData() const {
  DuelPopupData data;
  data.cost = _event->cost;
  data.reward = _event->reward;
  data.isPreview = _event->isPreview;
  data.previewLocalizationId = _event->previewLocalizationId;
  data.previewLimit = _event->previewLimit;
  return data;
}

Task<> DuelPopupController::ShowPopup(bool addToFirst) {
  const auto task =
      Make<App::ConditionalPopupTask>([this] { return CanShow(); }, Popups::PopupType::DuelPopup, GetPopupData());
  if (addToFirst) {
    _queue->AddToFirst(App::QueueContexts::Town, task);
  } else {
    _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  }
  co_await Show(task);
}

Task<> DuelPopupController::TryShowFirstTime() {
  if (_didShowOnce) co_return;
  // The condition tests _didShowOnce again, because the popup may have been opened by its icon
  // while this one waited in the queue.
  const auto task = Make<App::ConditionalPopupTask>([this] { return CanShowFirstTime(); }, Popups::PopupType::DuelPopup,
                                                    GetPopupData());
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  co_await Show(task);
}

Task<> DuelPopupController::Show(Ref<QueueTask> queued) {
  const Ref<App::PopupTask> task = queued.As<App::PopupTask>();
  const Ref<DuelPopup> popup = co_await task->GetPopup<DuelPopup>();
  _popup = popup;
  if (!popup) co_return;
  // Set on a real showing by either route: a first-time popup that was not shown may be tried
  // again, and one opened from the icon counts too.
  _didShowOnce = true;
  popup->SetDelegate(Weak<DuelPopupController>(this));
  _analytics->OnIntroOpen();
  co_await popup->GetDismissAwaiter();
}

void DuelPopupController::UpdateCountdown(float remaining) {
  if (const auto popup = _popup.Lock()) popup->UpdateCountdown(remaining);
}

Task<> DuelPopupController::OnMatchmakingSuccess() {
  const auto popup = _popup.Lock();
  if (!popup) co_return;
  // Removed before the waits below, so that this button cannot dismiss an entry that already has
  // its opponent.
  popup->HideDismissButton();
  co_await popup->StopReelAnim();
  co_await Delay(1);
  popup->HideProfileViews();
}

void DuelPopupController::ShowPlayButton() {
  if (const auto popup = _popup.Lock()) popup->ShowPlayButton();
}

void DuelPopupController::ShowReelDefault() {
  if (const auto popup = _popup.Lock()) popup->ShowReelDefault();
}

Task<> DuelPopupController::Dismiss() {
  const auto popup = _popup.Lock();
  // Cleared before the wait, so that progress calls and a second Dismiss find no popup while this
  // one closes.
  _popup = {};
  if (popup) co_await popup->Dismiss();
}

Task<> DuelPopupController::PlayClicked() {
  const auto popup = _popup.Lock();
  if (!popup) co_return;
  // Having exactly the cost is enough: at a cost of 100, 100 coins pass and 99 open the shop.
  // Nothing is charged here, and after the shop Play must be pressed again.
  if (_player->Coin() < _event->cost) {
    co_await popup->Hide();
    co_await _shop->TryShowShop({.placement = Shop::ShopPlacement::InstantDuel,
                                 .earnCurrencyLocation = Analytics::EarnLocation::InstantDuel,
                                 .internalShow = true,
                                 .section = Shop::ShopSection::Pack});
    co_await popup->Show();
    popup->ShowPlayButton();
    co_return;
  }
  if (!_network->IsConnected()) {
    co_await popup->Hide();
    co_await _noNetwork->ShowNoNetwork(true);
    co_await popup->Show();
    popup->ShowPlayButton();
    co_return;
  }
  if (!_main->OnPlayButtonClicked()) {
    // An entry still runs, such as a search that ends just as its countdown has given Play back.
    popup->ShowPlayButton();
    co_return;
  }
  popup->ShowCountdown();
  popup->StartReelAnim();
}

void DuelPopupController::DismissClicked() {
  _main->OnDismissButtonClicked();
  Dismiss().RunSilent();
}

}  // namespace Kelvo::Lumora::Duel
