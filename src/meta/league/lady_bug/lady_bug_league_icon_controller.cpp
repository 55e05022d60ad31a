#include "meta/league/lady_bug/lady_bug_league_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/league/lady_bug/lady_bug_league_icon_view.h"

namespace Kelvo::Lumora::LadyBug {

void LadyBugLeagueIconController::Initialize() {
  BaseLeagueIconController::Initialize();
  _scoreAnimations->Register(Weak<IIconScoreAnimationController>(this));
}

League::BaseLeagueModel& LadyBugLeagueIconController::Model() const { return *_league; }

void LadyBugLeagueIconController::OnScoreUpdate(int delta) {
  // Points that come in the league's last seconds are not shown.
  if (!AreAssetsReady() || _league->IsExpired()) return;
  _cachedDelta = delta;
  UpdateRankAndStateText();
  UpdateBadge();
}

void LadyBugLeagueIconController::UpdateNetworkStatus() {
  if (League::LeagueIconViewBase* view = View<League::LeagueIconViewBase>()) {
    view->OnConnectionStatusChanged(_networkChecker->IsConnected());
  }
}

Task<> LadyBugLeagueIconController::OnIconClicked() {
  KelvoLogger::Info("{0}Icon Clicked", LogTag());
  co_await RemoteIconController::OnIconClicked();
  if (!_networkChecker->IsConnected()) {
    KelvoLogger::Info("{0}NO INTERNET CONNECTION, skipping...", LogTag());
    co_await ShowNoConnectionPopup();
    co_return;
  }
  if (_isTapping || !_tapsAllowed) co_return;
  _isTapping = true;
  const Finally done([this] { _isTapping = false; });
  const Ref<ILadyBugLeagueIconControllerDelegate> iconDelegate = _delegate.Lock();
  if (!iconDelegate) co_return;
  if (_league->IsEventActiveForMe()) {
    co_await iconDelegate->OnLeagueIconClicked();
  } else if (_league->leagueData.isPreview) {
    co_await iconDelegate->OnLeaguePreviewIconClicked();
  } else {
    co_await SetActive(false, true);
  }
}

void LadyBugLeagueIconController::OnIconDidShow() {
  RemoteIconController::OnIconDidShow();
  BeginScoreAnimation();
  _tapsAllowed = false;
  UpdateBadge();
  Appear().RunSilent();
}

Task<> LadyBugLeagueIconController::Appear() {
  co_await TryUpdateScore();
  UpdateRankAndStateText();
  co_await Delay(static_cast<float>(TapsAfterMilliseconds) / 1000);
  _tapsAllowed = true;
  EndScoreAnimation();
}

Task<> LadyBugLeagueIconController::TryUpdateScore() {
  if (_isScoreAnimating) co_return;
  _isScoreAnimating = true;
  const Finally done([this] { _isScoreAnimating = false; });
  if (_cachedDelta < 1) co_return;
  if (auto* view = View<LadyBugLeagueIconView>()) {
    view->AnimateScoreUpdate(_cachedDelta, _league->previousMultiplier, _league->currentMultiplier,
                             Durations().phase1Duration, Durations().phase1DelayAfter)
        .RunSilent();
  }
  co_await Delay(static_cast<float>(ScoreAnimationMilliseconds) / 1000);
  _cachedDelta = 0;
}

void LadyBugLeagueIconController::OnIconTimerExpired() {
  const bool keep = _networkChecker->IsConnected() && _league->HasLeaderboard();
  OnLeagueIconTimerExpired.Raise();
  if (!keep) SetActive(false, true).RunSilent();
}

}  // namespace Kelvo::Lumora::LadyBug
