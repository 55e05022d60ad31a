/*
 * Keeps a league's icon in step with its model: whether it shows, which rank and status it carries
 * and where a tap leads. Update decides on visibility, and the rank and badge methods refresh a
 * view that may be absent. A won score is only cached by OnScoreUpdate; OnIconDidShow starts
 * Appear, which plays it and then lets taps through. The derived controller supplies the model,
 * the badge and the tap targets.
 */
#include "meta/league/controller/league_icon_controller.h"

#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/league/controller/league_main_controller.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/league_icon_view.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::League {

void BaseLeagueIconController::Initialize() {
  RemoteIconController::Initialize();
  // The expiry a day ahead is a starting value; Update passes the league's own end date to the
  // view when the icon is shown.
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .activeInScene = {"Town"},
        .expireDate = Model().Now() + std::chrono::days(1)},
       std::string(_iconKey));
  _scoreAnimations->Register(Weak<IIconScoreAnimationController>(this));
}

bool BaseLeagueIconController::AreAssetsReady() {
  // Only a yes is remembered. A no is checked again on the next call, so a finished download is
  // noticed.
  if (!_assetsReady) _assetsReady = Services::RemoteAssetHelpers::IsAssetDownloaded(*this, _assetLabel);
  return _assetsReady;
}

Task<> BaseLeagueIconController::Update() {
  const BaseLeagueModel& league = Model();
  // An ended league stays while its result waits to be claimed.
  const bool eventReady = league.IsEventActiveForMe() || league.leagueData.isPreview;
  const bool show = eventReady && AreAssetsReady();
  // When eventReady is false the asset check was skipped, and the log prints the flag as it last
  // stood.
  KelvoLogger::Info("{0}[icon]  eventReady: {1} , is Asset ready = {2}", _logTag, eventReady, _assetsReady);
  if (show != IsActive()) {
    co_await SetActive(show, true);
    if (LeagueIconViewBase* view = View<LeagueIconViewBase>(); view && show) {
      view->UpdateTimer(Model().leagueData.endDate);
    }
  }
  UpdateNetworkStatus();
}

void BaseLeagueIconController::UpdateNetworkStatus() {
  if (LeagueIconViewBase* view = View<LeagueIconViewBase>()) {
    view->OnConnectionStatusChanged(_networkChecker->IsConnected());
  }
}

Task<> BaseLeagueIconController::ReloadEvent() {
  // Has to come first, as IsActive below depends on its outcome.
  co_await Update();
  if (IsActive()) {
    std::vector<std::string> terms = IntroTerms();
    const auto& league = Model().leagueData;
    if (league.isPreview) terms.push_back(fmt::format("Popup/preview_button_{0}", league.previewLocalizationId));
    _glyphs->DrawAheadTerms(terms);
  }
  UpdateRankAndStateText();
  UpdateBadge();
}

void BaseLeagueIconController::OnRankUpdate() {
  // Nothing is lost by leaving here: ReloadEvent refreshes rank and badge once the league
  // controller has tried the download.
  if (!AreAssetsReady()) return;
  UpdateRankAndStateText();
  UpdateBadge();
}

void BaseLeagueIconController::OnScoreUpdate(int delta) {
  // Points that come in the league's last seconds are not shown.
  if (!AreAssetsReady() || Model().IsExpired()) return;
  // Replaces rather than adds: if 2 is still waiting and a win of 3 arrives, the icon plays 3.
  _cachedDelta = delta;
  UpdateRankAndStateText();
  UpdateBadge();
}

void BaseLeagueIconController::UpdateBadge() {
  if (LeagueIconViewBase* view = View<LeagueIconViewBase>()) view->ShowRank(Model().HasLeaderboard());
}

void BaseLeagueIconController::UpdateRankAndStateText() {
  LeagueIconViewBase* view = View<LeagueIconViewBase>();
  const BaseLeagueModel& league = Model();
  if (!view || !league.IsEventActiveForMe() || _isScoreAnimating) return;
  view->UpdateRank(league.myRank);
  // The first argument is true once the league no longer runs but the player has a group; the
  // second tells whether it has reached Finish.
  view->SetStateText(!league.IsEventActive() && league.HasLeaderboard(),
                     league.leagueData.eventState == LeagueEventState::Finish);
}

Task<> BaseLeagueIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  if (!_networkChecker->IsConnected()) {
    KelvoLogger::Info("{0}[icon] NO INTERNET CONNECTION, skipping...", _logTag);
    co_await ShowNoConnectionPopup();
    co_return;
  }
  if (_isTapping || !_tapsAllowed) co_return;
  _isTapping = true;
  // Clears the flag on every way out, exceptions included. Until the opened popup's task ends,
  // further taps are dropped.
  const Finally done([this] { _isTapping = false; });
  const BaseLeagueModel& league = Model();
  if (league.IsEventActiveForMe()) {
    co_await OpenLeague();
  } else if (league.leagueData.isPreview) {
    co_await OpenPreview();
  } else {
    // Neither a league nor a preview is left behind this icon, so the tap removes it.
    co_await SetActive(false, true);
  }
}

void BaseLeagueIconController::OnIconDidShow() {
  RemoteIconController::OnIconDidShow();
  BeginScoreAnimation();
  _tapsAllowed = false;
  UpdateBadge();
  Appear().RunSilent();
}

Task<> BaseLeagueIconController::Appear() {
  // The rank follows the score because UpdateRankAndStateText does nothing while the score
  // animates. With points to play, taps open after 1650 + 1000 = 2650 milliseconds, without them
  // after 1000.
  co_await TryUpdateScore();
  UpdateRankAndStateText();
  co_await Delay(static_cast<float>(TapsAfterMilliseconds) / 1000);
  _tapsAllowed = true;
  EndScoreAnimation();
}

Task<> BaseLeagueIconController::TryUpdateScore() {
  if (_isScoreAnimating) co_return;
  _isScoreAnimating = true;
  const Finally done([this] { _isScoreAnimating = false; });
  if (_cachedDelta < 1) co_return;
  if (LeagueIconViewBase* view = View<LeagueIconViewBase>()) {
    const BaseLeagueModel& league = Model();
    view->AnimateScoreUpdate(_cachedDelta, league.previousMultiplier, league.currentMultiplier,
                             Durations().phase1Duration, Durations().phase1DelayAfter)
        .RunSilent();
  }
  // The animation is not awaited, so this fixed wait decides when the score counts as played.
  co_await Delay(static_cast<float>(ScoreAnimationMilliseconds) / 1000);
  // Cleared after the wait, so IsAvailableForScoreAnimationCalculation can still report the score
  // while it plays.
  _cachedDelta = 0;
}

void BaseLeagueIconController::OnIconTimerExpired() {
  // An icon whose league the player is in stays, to say what waits.
  if (!_networkChecker->IsConnected() || !Model().HasLeaderboard()) SetActive(false, true).RunSilent();
}

void BaseLeagueIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (LeagueIconViewBase* view = View<LeagueIconViewBase>()) {
    view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
  }
}

BaseLeagueModel& LeagueIconController::Model() const { return *_league; }

Task<> LeagueIconController::OpenLeague() { return _main->OnLeagueIconClicked(); }

Task<> LeagueIconController::OpenPreview() { return _main->OnLeaguePreviewIconClicked(); }

// Stands in for the base version in each refresh, so the badge gets the tier along with the group
// state.
void LeagueIconController::UpdateBadge() {
  if (LeagueIconView* view = View<LeagueIconView>()) view->UpdateBadge(_league->myTier, _league->HasLeaderboard());
}

}  // namespace Kelvo::Lumora::League
