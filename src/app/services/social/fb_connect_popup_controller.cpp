/*
 * Decides when to invite the player to link an account, and follows the popup from the town queue
 * to the end of the link. Both entry points check CanShow before queueing, and the queued task
 * checks it again, because level, network or link may have changed while it waited. Once the popup
 * exists, the invitation counts as shown, and a tap on connect hands over to IFacebookController.
 */
#include "app/services/social/fb_connect_popup_controller.h"

#include "app/player/player_model.h"
#include "app/services/social/facebook_model.h"
#include "app/services/social/fb_connect_popup.h"
#include "app/services/social/i_facebook_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/queue_contexts.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr char FbPersistenceKey[] = "IsFbConnectPopupShownKey";

void Log(std::string_view message) { KelvoLogger::Info("[FbConnectPopupController] {}", message); }

// Passes the answer through, so that a condition can be logged inside the expression that uses it.
bool Logged(std::string_view question, bool answer) {
  Log(fmt::format("{}: {}", question, BoolText(answer)));
  return answer;
}

}  // namespace

void FbConnectPopupController::TryEnqueueToTown() {
  if (CanShow()) EnqueueToTown().RunSilent();
}

void FbConnectPopupController::OnReturnToTown(bool isWin) {
  // Stored before the checks, since CanShowForTutorial reads it, both here and later when the
  // popup appears.
  _didWin = isWin;
  if (CanShow() && (CanShowForTutorial() || CanShowOnCoinOrLifeZero())) EnqueueToTown().RunSilent();
}

bool FbConnectPopupController::CanShow() const {
  if (_wasShown || _network->IsNotReachableToNetwork()) {
    Log(_wasShown ? "Session Limit is passed already" : "Network is not Reachable");
    return false;
  }
  // The limit is exclusive: with 20, a next level of 19 passes and 20 does not. It is 0 until the
  // server's data arrives, which holds back the popup for any positive level.
  const bool isLevelEnough = _player->NextLevel() < _model->levelLimits;
  const bool neverLoggedIn = _facebook->GetFacebookConnectionState() == FacebookConnectionState::None;
  Log(fmt::format("isLevelEnough: {0}, neverLoggedIn: {1}", BoolText(isLevelEnough), BoolText(neverLoggedIn)));
  return isLevelEnough && neverLoggedIn;
}

bool FbConnectPopupController::CanShowForTutorial() const {
  // A win has already moved NextLevel on, so it is taken back by one. With tutorials up to level
  // 10, winning level 11 gives 12 - 1 = 11, and losing it gives 11 - 0 = 11; both equal 10 + 1.
  const int playedLevel = _player->NextLevel() - (_didWin ? 1 : 0);
  const bool isFirstAfterTutorials = playedLevel == _tutorials->AlternativeTutorialMaxLevel() + 1;
  return Logged("CanShowForTutorial", isFirstAfterTutorials && !_persistence->GetBool(FbPersistenceKey));
}

bool FbConnectPopupController::CanShowOnCoinOrLifeZero() const {
  return Logged("CanShowOnCoinOrLifeZero", _player->Coin() < 1 || _player->Life() == 0);
}

Task<> FbConnectPopupController::EnqueueToTown() {
  // A second call must leave before the Finally below exists, or its exit would clear the flag
  // that belongs to the first.
  if (std::exchange(_isEnqueued, true)) {
    Log("Task Already Enqueued");
    co_return;
  }
  const Finally done([this] { _isEnqueued = false; });
  const auto task = Make<App::ConditionalPopupTask>([this] { return Logged("IsQueuedItemValid", CanShow()); },
                                                    Popups::PopupType::FbConnectPopup);
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  const Ref<FbConnectPopup> popup = co_await task->GetPopup<FbConnectPopup>();
  // Nothing has been recorded at this point, so an invitation that never appeared can be tried
  // again in this run.
  if (!popup) co_return;

  // Must stay ahead of any other write to the key, since CanShowForTutorial reads it. A popup
  // shown for lack of coins at another level does not use up the tutorial one.
  if (CanShowForTutorial()) _persistence->SetBool(FbPersistenceKey, true, /*addToDeletionList=*/true);
  _wasShown = true;
  popup->ConnectClicked.Subscribe(this, [this, view = popup.Get()] { return Connect(view); });
  // Just the first preview reward is advertised. The check is needed because front() on an empty
  // list is undefined.
  popup->ConfigureCoinAmount(_model->HasPreviewConnectRewards() ? _model->previewConnectRewards.front().amount : 0);
}

Task<> FbConnectPopupController::Connect(Ref<FbConnectPopup> popup) {
  using enum FacebookLinkTaskState;
  // Hidden, not dismissed, so that the same popup can be shown again if the link does not succeed.
  co_await popup->Hide();
  const FacebookLinkTaskState result = co_await _facebook->LinkFb(FacebookLinkLocation::Popup);
  // The remaining states, SwitchAccepted, AccountLinked and NoNetwork, close the popup for good.
  const bool mayRetry = result == SwitchDeclined || result == Fail || result == NotAuth;
  co_await (mayRetry ? popup->Show() : popup->Dismiss());
}

}  // namespace Kelvo::Lumora::Services
