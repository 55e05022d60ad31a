#include "meta/league/controller/league_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/league/controller/league_main_controller.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/league_icon_view.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::League {

void BaseLeagueIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .activeInScene = {"Town"},
        .expireDate = Model().Now() + std::chrono::days(1)},
       std::string(_iconKey));
}

bool BaseLeagueIconController::AreAssetsReady() {
  if (!_assetsReady) _assetsReady = Services::RemoteAssetHelpers::IsAssetDownloaded(*this, _assetLabel);
  return _assetsReady;
}

Task<> BaseLeagueIconController::Update() {
  const BaseLeagueModel& league = Model();
  // An ended league stays while its result waits to be claimed.
  const bool eventReady = league.IsEventActiveForMe() || league.leagueData.isPreview;
  const bool show = eventReady && AreAssetsReady();
  KelvoLogger::Info("{0}[icon]  eventReady: {1} , is Asset ready = {2}", _logTag, eventReady, _assetsReady);
  if (show != IsActive()) {
    co_await SetActive(show, true);
    if (LeagueIconViewBase* view = View<LeagueIconViewBase>(); view && show) {
      view->UpdateTimer(Model().leagueData.endDate);
    }
  }
  if (LeagueIconViewBase* view = View<LeagueIconViewBase>()) {
    view->OnConnectionStatusChanged(_networkChecker->IsConnected());
  }
}

Task<> BaseLeagueIconController::ReloadEvent() {
  co_await Update();
  UpdateRankAndStateText();
  UpdateBadge();
}

void BaseLeagueIconController::OnRankUpdate() {
  if (!AreAssetsReady()) return;
  UpdateRankAndStateText();
  UpdateBadge();
}

void BaseLeagueIconController::UpdateBadge() {
  if (LeagueIconViewBase* view = View<LeagueIconViewBase>()) view->ShowRank(Model().HasLeaderboard());
}

void BaseLeagueIconController::UpdateRankAndStateText() {
  LeagueIconViewBase* view = View<LeagueIconViewBase>();
  const BaseLeagueModel& league = Model();
  if (!view || !league.IsEventActiveForMe() || IsRankFrozen()) return;
  view->UpdateRank(league.myRank);
  view->SetStateText(!league.IsEventActive() && league.HasLeaderboard(),
                     league.leagueData.eventState == LeagueEventState::Finish);
}

void BaseLeagueIconController::OnIconDidShow() {
  RemoteIconController::OnIconDidShow();
  UpdateBadge();
  UpdateRankAndStateText();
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

Task<> LeagueIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  co_await _main->OnLeagueIconClicked();
}

void LeagueIconController::UpdateBadge() {
  if (LeagueIconView* view = View<LeagueIconView>()) view->UpdateBadge(_league->myTier, _league->HasLeaderboard());
}

}  // namespace Kelvo::Lumora::League
