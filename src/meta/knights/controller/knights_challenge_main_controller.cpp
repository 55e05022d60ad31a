/*
 * Connects the challenge's icon, popups, level tries and server reports. Fetched event data first
 * settles the model, then the art, then the icon; the session's offer and icon taps lead to one
 * popup at a time through a shared flag. During a running challenge, each level start restores the
 * saved tries, a loss adds one, and a win turns them into points and reports them. Each change of
 * the try count raises an event that writes it to storage.
 */
#include "meta/knights/controller/knights_challenge_main_controller.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/knights/controller/knights_challenge_icon_controller.h"
#include "meta/knights/controller/knights_challenge_intro_popup_controller.h"
#include "meta/knights/controller/knights_challenge_result_popup_controller.h"
#include "meta/knights/i_knights_challenge_analytics.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/network/knights_challenge_commands.h"
#include "ui/assets/remote_assets.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Knights {

using Services::RemoteAssetHelpers::IsAssetDownloaded;

void KnightsChallengeMainController::Log(std::string_view message) {
  KelvoLogger::Info("[KnightsChallenge] {0}", message);
}

void KnightsChallengeMainController::Initialize() {
  _icon->SetDelegate(Weak<KnightsChallengeMainController>(this));
  // Every change of the count passes through this event, including resets to 0 and the reload at a
  // level's start, so storage follows the model without separate save calls.
  _gameModel->OnTryCountUpdated.Subscribe(this, &KnightsChallengeMainController::SaveTryCount);
}

void KnightsChallengeMainController::Dispose() { _gameModel->OnTryCountUpdated.Unsubscribe(this); }

Task<bool> KnightsChallengeMainController::AreAssetsDownloaded() { co_return IsAssetDownloaded(*this, AssetLabel); }

// A challenge still in progress without a result passes neither condition, so the session's offer
// leaves it alone; the icon can still open it.
Task<bool> KnightsChallengeMainController::CanShow() {
  const bool hasResult = _model->HasResult();
  const bool canShowStartPopup = _model->userState == KnightsChallengeUserState::None && _model->IsEventActive();
  const bool isAssetReady = co_await AreAssetsDownloaded();
  Log(fmt::format("HasResultState: {0}, canShowStartPopup: {1}, isAssetReady: {2}", hasResult, canShowStartPopup,
                  isAssetReady));
  if (!isAssetReady) {
    Log("Asset is not ready, return");
    co_return false;
  }
  if (!hasResult && !canShowStartPopup) {
    Log("Can't show, return");
    co_return false;
  }
  co_return true;
}

Task<> KnightsChallengeMainController::TryShow() {
  if (_model->isPreview || !co_await CanShow()) co_return;
  if (_model->HasResult()) {
    Log("Result popup show");
    // Not awaited, so TryShow ends while the result popup may still be open, whereas the start
    // popup holds it until dismissal.
    ShowResultPopup().RunSilent();
  } else {
    Log("Start popup show");
    co_await ShowStartPopup(true);
  }
}

Task<> KnightsChallengeMainController::ShowStartPopup(bool checkForSessionLimit) {
  Log("Trying to show popup");
  // The flag is shared with the result popup, so a second request is dropped, not queued. Finally
  // clears it on every way out, including when no popup came.
  if (_anyPopupShowing || !_introPopup->CanShowPopup(checkForSessionLimit)) co_return;
  _anyPopupShowing = true;
  const Finally done([this] { _anyPopupShowing = false; });
  co_await _introPopup->Show();
}

Task<> KnightsChallengeMainController::ShowResultPopup() {
  if (_anyPopupShowing) co_return;
  _anyPopupShowing = true;
  {
    const Finally done([this] { _anyPopupShowing = false; });
    co_await _resultPopup->Show();
  }
  // Runs after the popup has closed and the flag is cleared. It zeroes pending points and tries,
  // and through the event the stored tries too.
  _gameModel->ResetModel();
}

// Taps ignore the session limit. Without a state, a tap does nothing once the event is inactive.
void KnightsChallengeMainController::OnIconClicked() {
  switch (_model->userState) {
    case KnightsChallengeUserState::EndChallenge:
      ShowResultPopup().RunSilent();
      break;
    case KnightsChallengeUserState::InChallenge:
      ShowStartPopup(false).RunSilent();
      break;
    case KnightsChallengeUserState::None:
      if (_model->IsEventActive()) ShowStartPopup(false).RunSilent();
      break;
  }
}

Task<> KnightsChallengeMainController::LevelStarted() {
  if (_model->versusState != KnightsChallengeVersusState::InProgress) co_return;
  // Restored before anything else, because the notification's points depend on the tries. If 2 was
  // saved before a restart, the level resumes with 2 and is worth the third entry of the points
  // list.
  _gameModel->UpdateRetryCount(LoadTryCount());
  if (!_network->IsConnected()) {
    _gameModel->unregistredLevelPlay = true;
    co_return;
  }
  if (!co_await _startLevelTask->Execute()) {
    _gameModel->unregistredLevelPlay = true;
    co_return;
  }
  // With 2 failed tries the notification still appears; from 3 on it does not.
  if (_gameModel->CanShowLevelEnd()) {
    _gameModel->unregistredLevelPlay = false;
    _notifications->ShowKnightsChallenge(_gameModel->TryCount(), _gameModel->NextScore());
  }
}

// The notification is hidden for any failed level, but a try counts only in a challenge. Going
// from 1 to 2 also writes 2 to storage through the event.
void KnightsChallengeMainController::OnLevelFailed() {
  _notificationPresenter->ForceHideCurrent();
  if (_model->userState == KnightsChallengeUserState::InChallenge) _gameModel->UpdateTryCountForLevel();
}

Task<> KnightsChallengeMainController::LevelCompleted() {
  if (_model->versusState != KnightsChallengeVersusState::InProgress) co_return;
  // Taken at the win: the next level moves past it while the server answers.
  const int wonLevel = _player->NextLevel();
  // Has to come before the reset below, since the points are looked up by the tries still counted.
  _gameModel->UpdateScore();
  // Offline, or before the first sync, the win's points stay pending; nothing sends them later.
  if (!_network->IsConnected() || !CanSyncEvent()) co_return;
  if (!co_await _endLevelTask->Execute()) co_return;
  _analytics->LogPointWin(wonLevel);
  _gameModel->ResetModel();
}

void KnightsChallengeMainController::SaveTryCount() {
  _persistence->SetInt(TryCountKey, _gameModel->TryCount(), true);
  // A try lost just before the game dies still counts after it.
  _persistence->Persist();
}

int KnightsChallengeMainController::LoadTryCount() const { return _persistence->GetInt(TryCountKey, 0); }

Task<> KnightsChallengeMainController::ProcessOnEventUpdateResponse() {
  // The hub leaves a challenge that is neither running nor waiting for its claim to the feature.
  if (!_model->IsEventActiveForUser()) _model->Reset();
  const bool isEventActive = _model->IsEventActive();
  const bool hasState = _model->userState != KnightsChallengeUserState::None;
  const bool activeForMe = hasState || isEventActive;
  const bool assetsReady = co_await AreAssetsDownloaded();
  Log(fmt::format("event active: {0}, hasState: {1}, eventActiveForMe: {2}, areAssetsReady: {3}", isEventActive,
                  hasState, activeForMe, assetsReady));
  // Awaited so that the icon reloads with its art in place. When nothing is active the download is
  // skipped, but the icon still reloads so it can be removed.
  if (activeForMe && !assetsReady) co_await Services::DownloadRemoteAsset(*this, std::string(AssetLabel));
  _icon->ReloadEvent();
  // Comes after the possible reset because it acts only when the model holds no challenge.
  co_await _resultPopup->ClaimLostAnswer();
}

}  // namespace Kelvo::Lumora::Knights
