#include "meta/league/controller/league_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/league/controller/league_main_controller.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/league_icon_view.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::League {

void LeagueIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .activeInScene = {"Town"},
        .expireDate = _league->Now() + std::chrono::days(1)},
       std::string(IconKey));
}

bool LeagueIconController::AreAssetsReady() {
  if (!_assetsReady) _assetsReady = Services::RemoteAssetHelpers::IsAssetDownloaded(*this, AssetLabel);
  return _assetsReady;
}

Task<> LeagueIconController::Update() {
  // An ended league stays while its result waits to be claimed.
  const bool eventReady = _league->IsEventActiveForMe() || _league->leagueData.isPreview;
  const bool show = eventReady && AreAssetsReady();
  KelvoLogger::Info("[League][icon]  eventReady: {0} , is Asset ready = {1}", eventReady, _assetsReady);
  if (show != IsActive()) {
    co_await SetActive(show, true);
    if (LeagueIconView* view = View<LeagueIconView>(); view && show) view->UpdateTimer(_league->leagueData.endDate);
  }
  if (LeagueIconView* view = View<LeagueIconView>()) view->OnConnectionStatusChanged(_networkChecker->IsConnected());
}

Task<> LeagueIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  co_await _main->OnLeagueIconClicked();
}

Task<> LeagueIconController::ReloadEvent() {
  co_await Update();
  UpdateRankAndStateText();
  UpdateBadge();
}

void LeagueIconController::OnRankUpdate() {
  if (!AreAssetsReady()) return;
  UpdateRankAndStateText();
  UpdateBadge();
}

void LeagueIconController::UpdateBadge() {
  if (LeagueIconView* view = View<LeagueIconView>()) view->UpdateBadge(_league->myTier, _league->HasLeaderboard());
}

void LeagueIconController::UpdateRankAndStateText() {
  LeagueIconView* view = View<LeagueIconView>();
  if (!view || !_league->IsEventActiveForMe()) return;
  view->UpdateRank(_league->myRank);
  view->SetStateText(!_league->IsEventActive() && _league->HasLeaderboard(),
                     _league->leagueData.eventState == LeagueEventState::Finish);
}

void LeagueIconController::OnIconDidShow() {
  RemoteIconController::OnIconDidShow();
  UpdateBadge();
  UpdateRankAndStateText();
}

void LeagueIconController::OnIconTimerExpired() {
  // An icon whose league the player is in stays, to say what waits.
  if (!_networkChecker->IsConnected() || !_league->HasLeaderboard()) SetActive(false, true).RunSilent();
}

void LeagueIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (LeagueIconView* view = View<LeagueIconView>())
    view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
}

}  // namespace Kelvo::Lumora::League
