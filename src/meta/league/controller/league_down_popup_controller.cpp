/*
 * Tells the player of a lost tier through a queued popup and remembers on the device which tier
 * was confirmed. CanShow compares the stored tier with the present one, Show queues the popup and
 * waits until it is gone, and the OK click stores the tier. A stored -1 means that no tier is
 * confirmed.
 */
#include "meta/league/controller/league_down_popup_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/queue_contexts.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/league_down_popup.h"

namespace Kelvo::Lumora::League {

// Tiers compare as integers, a higher one being better. With 3 stored, tier 3 stays quiet and tier
// 2 shows, provided leagues were missed. The call can also write the stored tier, so it is more
// than a query.
bool LeagueDownPopupController::CanShow() {
  const int saved = _persistence->GetInt(ShownTierKey, -1);
  const int mine = static_cast<int>(_league->myTier);
  const int missed = _league->tierDownTransition ? _league->tierDownTransition->missedEventCount : 0;
  const bool canShow = missed > 0 && (mine < saved || saved == -1);
  KelvoLogger::Info("[League] Should show down popup: {0} => myTier: {1}, savedTier:{2}, missedCount :{3}", canShow,
                    LowerName(_league->myTier), saved, missed);
  // A rise above the confirmed tier forgets it, so that a later fall is told again.
  if (saved < mine) _persistence->SetInt(ShownTierKey, -1, true);
  return canShow;
}

Task<> LeagueDownPopupController::Show() {
  if (!_league->tierDownTransition) co_return;
  // A reference into the model, read completely before the first co_await.
  const LeagueTierTransition& drop = *_league->tierDownTransition;
  LeagueDownPopupData data;
  data.downTier = drop.fromTier;
  data.upTier = drop.toTier;
  data.tierTransitionMissedEventCount = drop.missedEventCount;
  const auto task = Make<App::PopupTask>(Popups::PopupType::LeagueRankDownPopup, std::move(data));
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  if (const Ref<ILeagueDownPopupControllerDelegate> owner = _delegate.Lock()) owner->LeagueDownPopupDidEnqueue();
  if (const Ref<LeagueDownPopup> popup = co_await task->GetPopup<LeagueDownPopup>()) {
    _popup = popup.Get();
    popup->OkClicked.Subscribe(this, [this] { OnLeagueDownOkClicked().RunSilent(); });
    co_await popup->GetDismissAwaiter();
  }
  // Locked again because the delegate may have gone during the wait. This also runs when no popup
  // came.
  if (const Ref<ILeagueDownPopupControllerDelegate> owner = _delegate.Lock()) owner->LeagueDownPopupDidHide();
}

Task<> LeagueDownPopupController::OnLeagueDownOkClicked() {
  // Stored before the popup is looked up, so the confirmation holds even if the popup has already
  // gone.
  _persistence->SetInt(ShownTierKey, static_cast<int>(_league->myTier), true);
  _persistence->Persist();
  const Ref<LeagueDownPopup> popup = _popup.Lock();
  if (!popup) co_return;
  co_await popup->Dismiss();
  _popup = nullptr;
}

}  // namespace Kelvo::Lumora::League
