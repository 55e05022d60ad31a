/*
 * Shows the forced update and the request for a rating, both of which open the game's store page.
 * The update popup follows a signal from the player sync or a direct call. The rating takes
 * longer: a login response leads to a fetch of the review state, its success to watching the
 * queue's context, and a return from a level to the checks in TryShow. The player's answer comes
 * back through an event, is stored in the model and is sent to the server.
 */
#include "app/popups/messages/store_popups.h"

#include "analytics/i_popup_analytics.h"
#include "app/network/auth_web_command.h"
#include "app/network/fetch_store_review_state_command.h"
#include "app/network/update_store_review_state_command.h"
#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "app/popups/store_review_model.h"
#include "app/services/device/web_view_container.h"
#include "board/model/game_model.h"
#include "engine/runtime/signal_bus.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Popups {
namespace {

constexpr const char* StorePage = "market://details?id=com.kelvo.pebblemoor";

void OpenStorePage(const Object& owner) { owner.Make<Services::WebViewContainer>()->Show(StorePage); }

// There is no way back from it.
class ForceUpdatePopup final : public Ui::Popup {
  void OnAwake() override {
    // The tap does not dismiss, so the popup is still there when the player comes back from the
    // store.
    OnTap(*_updateButton, [this] { OpenStorePage(*this); });
  }

  Child<Button> _updateButton{this, "Update"};
};

class StoreReviewPopup final : public Ui::Popup {
 public:
  // With whether the player chose to rate.
  Event<bool> Answered;

 private:
  void OnAwake() override {
    OnTap(*_rateButton, [this] { Rate().RunSilent(); });
    OnTap(*_dismissButton, [this] {
      // Closing counts as an answer too, so a refusal is also stored and sent.
      Answered.Raise(false);
      Dismiss().RunSilent();
    });
  }

  Task<> Rate() {
    // The popup is gone before the store page opens, and the answer is raised last.
    co_await Dismiss();
    OpenStorePage(*this);
    Answered.Raise(true);
  }

  Child<Button> _rateButton{this, "Rate"};
  Child<Button> _dismissButton{this, "Close"};
};

const ViewRegistration<ForceUpdatePopup, StoreReviewPopup> Registration;

}  // namespace

void ForceUpdatePopupController::Initialize() {
  _sync->OnForceUpdateRequired.Subscribe(this, [this] { Show().RunSilent(); });
}

Task<> ForceUpdatePopupController::Show() {
  KelvoLogger::Info("[ForceUpdatePopupController] Force update required, showing popup");
  const auto task = Make<App::PopupTask>(PopupType::ForceUpdatePopup);
  // The context is always the town's, not the current one.
  _queue->AddToFirst(App::QueueContexts::Town, task);
  return task->WaitForDismissal();
}

void StoreReviewPopupController::Initialize() {
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(this, &StoreReviewPopupController::OnAuth);
}

Task<> StoreReviewPopupController::OnAuth() {
  // A failed fetch leaves the subscription below unmade, and the next login response tries again.
  if (!co_await _fetchState->Send()) {
    KelvoLogger::Info("Store review fetch request fail");
    co_return;
  }
  KelvoLogger::Info("Store review fetch request success");
  // Every login fetches the state anew, but the context is watched once. A second subscription
  // would call the handler twice for each change.
  if (std::exchange(_didSubscribe, true)) co_return;
  _queue->OnContextChanged.Subscribe(this, &StoreReviewPopupController::OnContextChanged);
}

void StoreReviewPopupController::OnContextChanged(const std::string& previous, const std::string& next) {
  // Only the way from a level to the town counts; entering the town from any other context does
  // nothing.
  if (previous == App::QueueContexts::Game && next == App::QueueContexts::Town) TryShow().RunSilent();
}

bool StoreReviewPopupController::CanShowPopup() const {
  const bool isLevelEnough = _player->NextLevel() >= _model->minLevelToShow;
  // Two wins in a row are the least: a streak of 1 fails, 2 passes. The level bound above includes
  // its own value, so with a minimum of 20 the next level 20 is enough.
  const bool isInWinStreak = _game->winStreak > 1;
  KelvoLogger::Info("[StoreReviewPopupController]  Level:{0}, MinLevelToShow:{1}", _player->NextLevel(),
                    _model->minLevelToShow);
  KelvoLogger::Info("[StoreReviewPopupController] WinStreak:{0}, IsInWinStreak:{1}", _game->winStreak,
                    BoolText(isInWinStreak));
  KelvoLogger::Info(
      "[StoreReviewPopupController] isTownLevelEnough IsTownLevelEnough:{0}, IsReviewAvailable:{1}, IsInWinStreak:{2}",
      BoolText(isLevelEnough), BoolText(_model->isReviewAvailable), BoolText(isInWinStreak));
  return isLevelEnough && _model->isReviewAvailable && isInWinStreak;
}

Task<> StoreReviewPopupController::TryShow() {
  KelvoLogger::Info("[StoreReviewPopupController] TryShow");
  // The order matters: the flag is set only once the conditions hold, so a return with too short a
  // streak does not use up the one showing of the run.
  if (!CanShowPopup() || std::exchange(_isShownInSession, true)) co_return;
  const auto task = Make<App::PopupTask>(PopupType::StoreReviewPopup);
  _queue->Enqueue(App::PebblemoorQueueItemType::Popup, task);
  const Ref<StoreReviewPopup> popup = co_await task->GetPopup<StoreReviewPopup>();
  // No popup came of the task, so there is nothing to log or to subscribe to.
  if (!popup) co_return;

  // False records the showing, true in Answer the choice to rate. A player who rates therefore
  // yields both entries.
  _analytics->LogStoreReviewPopup(false);
  popup->Answered.Subscribe(this, &StoreReviewPopupController::Answer);
}

void StoreReviewPopupController::Answer(bool hasMadeReview) {
  KelvoLogger::Info(hasMadeReview ? "Store review requested" : "Store review declined");
  if (hasMadeReview) _analytics->LogStoreReviewPopup(true);
  // Set before the send, which takes no arguments. It means that the player chose to rate, not
  // that a review was written.
  _model->hasMadeReview = hasMadeReview;
  _updateState->Send();
}

}  // namespace Kelvo::Lumora::Popups
