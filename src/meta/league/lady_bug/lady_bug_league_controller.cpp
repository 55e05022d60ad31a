/*
 * Keeps the ladybug league's score and streak in step with the levels and decides when its popup
 * may open. Level events, network replies, icon taps and popup callbacks meet in the league model
 * and a few flags. The streak is dropped when a level starts and brought back by a win, so a level
 * abandoned halfway counts as lost. Polls and taps both open the popup through ShowLeaguePopup,
 * and `_didLeaguePopupEnqueue` keeps them from queueing a second one until the first reports that
 * it has hidden.
 */
#include "meta/league/lady_bug/lady_bug_league_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/league/lady_bug/lady_bug_league_network.h"
#include "meta/league/lady_bug/lady_bug_league_popup_controller.h"
#include "meta/town/i_town_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::LadyBug {

void LadyBugLeagueController::Log(std::string_view message) {
  KelvoLogger::Info("[LadyBug][LadyBugLeagueController] {0}", message);
}

void LadyBugLeagueController::Initialize() {
  _network->SetLeagueListener(this);
  _icon->SetDelegate(this);
  _popup->SetDelegate(this);
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &LadyBugLeagueController::OnConnectionChanged);
  // An ended league may take the jar out of the next level.
  _icon->OnLeagueIconTimerExpired.Subscribe(this, [this] { _main->GameIconUpdate(); });
}

// Clears the listener slots filled by Initialize, so that the network, the icon and the popup stop
// calling this object.
void LadyBugLeagueController::Dispose() {
  _network->SetLeagueListener({});
  _icon->SetDelegate({});
  _popup->SetDelegate({});
}

// The reset value is stored at once. As a level's start comes through here too, closing the app in
// mid-level does not save the streak.
void LadyBugLeagueController::ResetMultiplier() {
  _league->ResetMultiplier();
  _cache->SaveMultiplier(_league->currentMultiplier);
}

void LadyBugLeagueController::OnLevelStarted() {
  ResetMultiplier();
  Log(fmt::format("OnLevelStarted => Score:{0}, multiplier: {1}, prevMultiplier: {2}", _league->currentScore,
                  _league->currentMultiplier, _league->previousMultiplier));
}

Task<> LadyBugLeagueController::ScoreWin() {
  // Without an active event a win leaves score, streak and cache as they are.
  if (!_league->IsEventActive()) co_return;
  const int captured = _ladyBug->CapturedBugs();
  const bool canJoin = _league->CanJoinEvent(captured);
  if (!canJoin) {
    Log(fmt::format("Can't Join Event Current Score:{0}, CapturedBugs {1}, MinBugCatchToJoin {2}",
                    _league->currentScore, captured, _league->minBugCatchToJoin));
  }
  // Undoes the reset made when the level started. It must come before the points are worked out,
  // or they would be multiplied by the reset streak.
  _league->RestoreMultiplier();
  Log(fmt::format("LevelCompleted BEFORE => Score:{0}, CapturedBugs {1}, multiplier: {2}, prevMultiplier: {3}",
                  _league->currentScore, captured, _league->currentMultiplier, _league->previousMultiplier));
  // Taken before UpdateScore, which may raise the multiplier for the next win: 12 bugs at a
  // multiplier of 3 give 36 here, whatever the streak becomes afterwards.
  const int wonScore = captured * _league->currentMultiplier;
  // Below the minimum the bugs count one for one and the streak waits.
  if (canJoin) {
    _league->UpdateScore(captured);
  } else {
    _league->AddScore(captured);
  }
  // Both values are stored before the wait below, so an app closed during the sync loses neither.
  _cache->SaveScore(_league->currentScore);
  _cache->SaveMultiplier(_league->currentMultiplier);
  if (canJoin) {
    // With a minimum of 10, a first win that brings the score to 12 sets both flags.
    // `_firstBloodChecked` then stays set, so later wins only sync, while `_didGetFirstScore`
    // lasts until the popup is queued.
    if (!_firstBloodChecked && _league->currentScore >= _league->minBugCatchToJoin) {
      _firstBloodChecked = true;
      _didGetFirstScore = true;
    }
    co_await _network->TrySyncData();
  }
  // For a player who can join, the icon and the analytics hear of the points only after the sync
  // has ended.
  _icon->OnScoreUpdate(wonScore);
  _analytics->OnLeagueScoreUpdate(wonScore);
  Log(fmt::format("LevelCompleted AFTER => Score:{0}, currentMultiplier:{1}, prevMultiplier: {2}, wonScore: {3}",
                  _league->currentScore, _league->currentMultiplier, _league->previousMultiplier, wonScore));
}

League::LeagueMultiplierViewData LadyBugLeagueController::GetMultiplierDataForGamePopups() const {
  // The current multiplier was already reset when the level started, so the popups are given the
  // previous one, which is what the player stands to lose.
  return _league->GetMultiplierViewData(_league->previousMultiplier);
}

Task<bool> LadyBugLeagueController::AreAssetsReady() {
  co_return Services::RemoteAssetHelpers::IsAssetDownloaded(*this, LadyBugConstants::AssetLabel);
}

// The flag here gates the popup and the icon keeps its own status, so both are set together.
void LadyBugLeagueController::SetAssetStatus(bool isReady) {
  _assetsReady = isReady;
  _icon->SetAssetStatus(isReady);
}

void LadyBugLeagueController::Update() { _icon->ReloadEvent().RunSilent(); }

Task<> LadyBugLeagueController::TryShowLeaguePopupInSession(int delayMilliSeconds) {
  if (!_networkChecker->IsConnected() || _league->leagueData.isPreview) co_return;
  // Read before the waits, for the log and the first refusal; the flag itself is read again at the
  // end.
  const bool anyActive = _didLeaguePopupEnqueue;
  const bool activeWithoutGroup = _league->IsEventActive() && !_league->HasLeaderboard();
  const bool hasReward = _league->HasClaimable();
  // A waiting result or fresh first points offer the popup even if it was shown before in this
  // run; only the offer to a player without a group is limited to once.
  const bool canShow = hasReward || (activeWithoutGroup && !_didShowPopupInSession) || _didGetFirstScore;
  if (!canShow) {
    Log(
        fmt::format("canShowLeaguePopup:{0}, anyLeaguePopupActive:{1}, didGetFirstScore: {2} , isActiveForMe:{3}, "
                    "didShowPopupInSession: {4}, isEventActiveButNoLeaderboard:{5}, hasReward:{6}, hasLeaderboard:{7}",
                    canShow, anyActive, _didGetFirstScore, _league->IsEventActiveForMe(), _didShowPopupInSession,
                    activeWithoutGroup, hasReward, _league->HasLeaderboard()));
    co_return;
  }
  // Looked up again only while the last known status is not ready.
  if (!_assetsReady) SetAssetStatus(co_await AreAssetsReady());
  Log(fmt::format("AssetsReady: {0}", _assetsReady));
  if (anyActive || !_assetsReady) co_return;
  // The delays add up: a poll's 500 ms followed by 3100 ms for first points makes 3.6 seconds.
  co_await Delay(static_cast<float>(delayMilliSeconds) / 1000);
  // The first points of a run have been seen to land before the ranking shows them.
  if (_didGetFirstScore) co_await Delay(static_cast<float>(FirstScoreDelayMilliseconds) / 1000);
  // A tap on the icon may have queued the popup during the waits, so the flag is checked once
  // more.
  if (!_didLeaguePopupEnqueue) co_await ShowLeaguePopup();
}

Task<> LadyBugLeagueController::ShowLeaguePopup() {
  // A preview does not use up the run's one offer, so the league can still present itself once it
  // starts. The flags change before the wait, so a poll during the popup finds them settled.
  if (!_league->leagueData.isPreview) _didShowPopupInSession = true;
  _didGetFirstScore = false;
  co_await _popup->Show();
}

// A tap skips the connection, asset and once-a-run checks; only a popup already queued stops it.
Task<> LadyBugLeagueController::OnLeagueIconClicked() {
  if (_didLeaguePopupEnqueue) {
    Log(" IsAnyLeagueRelatedPopupActive");
    co_return;
  }
  co_await ShowLeaguePopup();
}

Task<> LadyBugLeagueController::OnLeaguePreviewIconClicked() {
  if (!_didLeaguePopupEnqueue) co_await ShowLeaguePopup();
}

void LadyBugLeagueController::LeaguePopupDidHide() {
  _didLeaguePopupEnqueue = false;
  _icon->Update().RunSilent();
}

void LadyBugLeagueController::OnPlayButtonClicked() {
  _town->TryToOpenLevel();
  _popup->Dismiss();
}

void LadyBugLeagueController::WillClaimReward() { _icon->Update().RunSilent(); }

// Clears the marks of the league just left, so that a following one can offer its popup in the
// same run and starts without the old streak.
void LadyBugLeagueController::LeagueNetworkOnClaimAndExitResponse() {
  _didShowPopupInSession = false;
  _didGetFirstScore = false;
  ResetMultiplier();
}

void LadyBugLeagueController::LeagueNetworkOnLeaderBoardUpdated() { _icon->OnRankUpdate(); }

void LadyBugLeagueController::LeagueNetworkOnRankUpdate() { _icon->OnRankUpdate(); }

void LadyBugLeagueController::LeagueNetworkOnEventUpdateResponse() {
  _icon->ReloadEvent().RunSilent();
  // A finished league also frees the once-a-run mark; other states leave it alone.
  if (_league->leagueData.eventState == League::LeagueEventState::Finish) _didShowPopupInSession = false;
}

void LadyBugLeagueController::OnConnectionChanged(NetworkStatus status) {
  // A score earned offline goes to the server as soon as the connection is back, after the snapshot with the levels
  // that won it.
  if (status == NetworkStatus::Connected) _network->TrySyncDataAfterNextSnapshot();
  // The icon is told of each change, whether the connection came or went.
  _icon->UpdateNetworkStatus();
}

}  // namespace Kelvo::Lumora::LadyBug
