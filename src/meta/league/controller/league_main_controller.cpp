/*
 * Links level results, server responses, connection changes and taps to the league's model, cache,
 * icon and popups. A level start or failure resets the multiplier, and a win restores it, scores
 * with it and saves before syncing. Server responses end in an icon refresh or a reset for the
 * next league. Popups open by themselves or from a tap, and both ways check that no other league
 * popup is active. Two flags, for a popup already shown in this run and for a first score, decide
 * when one opens by itself.
 */
#include "meta/league/controller/league_main_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/league/controller/league_analytics.h"
#include "meta/league/controller/league_icon_controller.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/league_cache_helper.h"
#include "meta/town/i_town_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::League {
namespace {

constexpr std::string_view Prefix = "[League][LeagueMainController] ";

}  // namespace

void LeagueMainController::Initialize() {
  _popup->SetDelegate(this);
  _downPopup->SetDelegate(this);
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &LeagueMainController::OnConnectionChanged);
}

void LeagueMainController::ResetMultiplier() {
  _league->ResetMultiplier();
  // Saved at once, so the stored multiplier matches the model's after each reset.
  _cache->SaveMultiplier(_league->currentMultiplier);
}

void LeagueMainController::OnLevelStarted() {
  // The streak is given up as the level begins, so leaving midway counts like a loss; ScoreWin
  // brings it back with RestoreMultiplier.
  ResetMultiplier();
  KelvoLogger::Info("{0}OnLevelStarted => Score:{1}, multiplier: {2}, prevMultiplier: {3}", Prefix,
                    _league->currentScore, _league->currentMultiplier, _league->previousMultiplier);
}

void LeagueMainController::OnLevelFailed() { ResetMultiplier(); }

void LeagueMainController::OnLevelCompleted() { ScoreWin().RunSilent(); }

Task<> LeagueMainController::ScoreWin() {
  // Without a running league nothing is restored or saved, and the multiplier stays as the level
  // start left it.
  if (!_league->IsEventActive()) {
    KelvoLogger::Info("{0}SKIP SAVING LEAGUE SCORE & MULTIPLIER", Prefix);
    co_return;
  }
  _league->RestoreMultiplier();
  KelvoLogger::Info("{0}LevelCompleted BEFORE => Score:{1}, multiplier: {2}, prevMultiplier: {3}", Prefix,
                    _league->currentScore, _league->currentMultiplier, _league->previousMultiplier);
  // Has to be read between the two model calls: after the restore, or it would be the reset value,
  // and before OnLevelCompleted moves the streak on. A multiplier of 3 is reported as 3 points
  // won.
  const int wonScore = _league->currentMultiplier;
  _league->OnLevelCompleted();
  // Both values are on the device before the sync is tried, so the win does not depend on the
  // connection.
  _cache->SaveScore(_league->currentScore);
  _cache->SaveMultiplier(_league->currentMultiplier);
  // Looks at the total after the win: 1 raises the flag, 3 does not. The flag lets the league
  // popup open once more although it was already shown in this run.
  if (_league->currentScore == 1) _didGetFirstScore = true;
  co_await _network->TrySyncData();
  _icon->OnScoreUpdate(wonScore);
  _analytics->OnScoreUpdate(wonScore);
  KelvoLogger::Info("{0}LevelCompleted AFTER => Score:{1},  currentMultiplier:{2}, prevMultiplier: {3}, wonScore: {4}",
                    Prefix, _league->currentScore, _league->currentMultiplier, _league->previousMultiplier, wonScore);
}

LeagueMultiplierViewData LeagueMainController::GetMultiplierDataForGamePopups() const {
  return _league->GetMultiplierViewData(_league->previousMultiplier);
}

Task<bool> LeagueMainController::AreAssetsReady() {
  using Services::RemoteAssetHelpers::IsAssetValidAndDownloaded;
  // Both checks run before the log, so it names the asset that is absent even when the other one
  // is too.
  const bool popup = IsAssetValidAndDownloaded(*this, LeagueModel::PopupAssetKey);
  const bool label = IsAssetValidAndDownloaded(*this, LeagueAssetLabel);
  KelvoLogger::Info("{0}AreAssetsReady {1}: {2}, {3}: {4}", Prefix, LeagueModel::PopupAssetKey, popup, LeagueAssetLabel,
                    label);
  co_return popup&& label;
}

void LeagueMainController::LeagueNetworkOnClaimAndExitResponse() {
  // Both flags start over, so the next league's popup can open by itself in the same run.
  _didShowPopupInSession = false;
  _didGetFirstScore = false;
  ResetMultiplier();
}

void LeagueMainController::LeagueNetworkOnEventUpdateResponse() { UpdateEvent().RunSilent(); }

Task<> LeagueMainController::UpdateEvent() {
  if (!_league->IsEventActiveForMe() && !_league->leagueData.isPreview) {
    // The league has gone: so does its icon.
    co_await _icon->Update();
    co_return;
  }
  const bool ready = co_await AreAssetsReady();
  KelvoLogger::Info("{0}UpdateEvent assets ready: {1}, popup: {2}", Prefix, ready, LeagueModel::PopupAssetKey);
  if (!ready) {
    // Both downloads run side by side and keep what is cached.
    Task<bool> popup = Services::DownloadRemoteAsset(*this, std::string(LeagueModel::PopupAssetKey));
    Task<bool> label = Services::DownloadRemoteAsset(*this, std::string(LeagueAssetLabel));
    co_await WhenAll(popup, label);
    KelvoLogger::Info("{0}download result Popup: {1}, leagueLabel: {2}", Prefix, popup.Result(), label.Result());
  }
  // Runs even after a failed download, because the icon checks its own assets and stays hidden
  // without them.
  co_await _icon->ReloadEvent();
  // The intro of the next league shows again in the same run.
  if (_league->leagueData.eventState == LeagueEventState::Finish) _didShowPopupInSession = false;
}

void LeagueMainController::LeagueNetworkOnLeaderBoardUpdated() { _icon->OnRankUpdate(); }

void LeagueMainController::LeagueNetworkOnRankUpdate() { _icon->OnRankUpdate(); }

void LeagueMainController::OnConnectionChanged(NetworkStatus status) {
  // A score earned offline goes to the server as soon as the connection is back, after the snapshot with the levels
  // that won it.
  if (status == NetworkStatus::Connected) _network->TrySyncDataAfterNextSnapshot();
  // Needed for a lost connection as well: Update ends by passing the present network status to the
  // view.
  _icon->Update().RunSilent();
}

}  // namespace Kelvo::Lumora::League

namespace Kelvo::Lumora::League {

Task<> LeagueMainController::TryShowLeaguePopupInSession(int delayMilliSeconds) {
  if (!_networkChecker->IsConnected() || _league->leagueData.isPreview) co_return;
  const bool ready = co_await AreAssetsReady();
  // The player could still join: the league runs, but they have no group yet.
  const bool activeWithoutGroup = _league->IsEventActive() && !_league->HasLeaderboard();
  const bool hasReward = _league->HasClaimable();
  // A waiting reward or a first score opens the popup regardless of the session flag; the
  // invitation to join opens once in a run.
  const bool canShowLeague =
      ready && (hasReward || (activeWithoutGroup && !_didShowPopupInSession) || _didGetFirstScore);
  // The order matters: CanShow may rewrite the stored tier, so it is not called until the assets
  // are there.
  const bool canShowDown = ready && _downPopup->CanShow();
  KelvoLogger::Info(
      "{0}canShowLeaguePopup:{1}, canShowDownPopup:{2}, anyLeaguePopupActive:{3}, didGetFirstScore: {4} "
      "assetsReady: {5}, isActiveForMe:{6}, didShowPopupInSession: {7}, isEventActiveButNoLeaderboard:{8}, "
      "hasReward:{9}, hasLeaderboard:{10}",
      Prefix, canShowLeague, canShowDown, IsAnyLeagueRelatedPopupActive(), _didGetFirstScore, ready,
      _league->IsEventActiveForMe(), _didShowPopupInSession, activeWithoutGroup, hasReward, _league->HasLeaderboard());
  if (IsAnyLeagueRelatedPopupActive() || (!canShowLeague && !canShowDown)) co_return;
  co_await Delay(static_cast<float>(delayMilliSeconds) / 1000);
  // The tier that missed leagues cost is told first; the league's own popup follows once it has gone.
  if (canShowDown) {
    // Asked again because another league popup may have opened during the delay. The two canShow
    // decisions themselves are not renewed.
    if (IsAnyLeagueRelatedPopupActive()) co_return;
    co_await _downPopup->Show();
  }
  if (!canShowLeague) co_return;
  if (_didGetFirstScore) co_await Delay(static_cast<float>(FirstScoreDelayMilliseconds) / 1000);
  // Checked once more after the down popup and the extra delay, for the same reason.
  if (!IsAnyLeagueRelatedPopupActive()) co_await ShowLeaguePopup();
}

Task<> LeagueMainController::ShowLeaguePopup() {
  // Set before the popup is awaited, so a further automatic try sees it at once. A preview leaves
  // the flag alone and does not use up the league's own showing.
  if (!_league->leagueData.isPreview) _didShowPopupInSession = true;
  _didGetFirstScore = false;
  co_await _popup->Show();
}

Task<> LeagueMainController::TryShowLeagueDownPopup() {
  // CanShow is asked first here, so the assets are looked up only when there is a drop to tell.
  if (_downPopup->CanShow() && co_await AreAssetsReady()) co_await _downPopup->Show();
}

Task<> LeagueMainController::OnLeagueIconClicked() {
  if (!IsAnyLeagueRelatedPopupActive()) co_await TryShowLeagueDownPopup();
  // A fresh check, since the wait for the down popup gives others time to open.
  if (!IsAnyLeagueRelatedPopupActive()) co_await ShowLeaguePopup();
}

Task<> LeagueMainController::OnLeaguePreviewIconClicked() {
  if (!IsAnyLeagueRelatedPopupActive()) co_await ShowLeaguePopup();
}

void LeagueMainController::LeaguePopupDidHide() {
  _didLeaguePopupEnqueue = false;
  // A league that has gone while its popup was open loses its icon here.
  _icon->Update().RunSilent();
}

void LeagueMainController::OnPlayButtonClicked() { OpenLevel().RunSilent(); }

Task<> LeagueMainController::OpenLevel() {
  // Asked for before the popup is hidden, so the level request does not wait for the hiding to
  // end.
  _town->TryToOpenLevel();
  co_await _popup->Hide();
}

void LeagueMainController::WillClaimReward() { _icon->Update().RunSilent(); }

}  // namespace Kelvo::Lumora::League
