#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "meta/league/i_league_main_controller.h"
#include "meta/league/network/league_network_controller.h"

namespace Kelvo::Lumora::League {

class LeagueModel;
class ILeagueCacheHelper;
class LeagueAnalytics;
class LeagueIconController;

// The tiered league on the player's side: it turns the level's start, win, loss and exit into the streak and the
// score, stores both before syncing, and sends a score earned offline once the connection is back.
class LeagueMainController final : public Object,
                                   public ILeagueMainController,
                                   public ILeagueNetworkLister,
                                   public IInitializable {
 public:
  static constexpr std::string_view LeagueAssetLabel = "LeagueEvent";

  void Initialize() override;

  void OnLevelStarted() override;
  void OnLevelCompleted() override;
  void OnLevelFailed() override;
  LeagueMultiplierViewData GetMultiplierDataForGamePopups() const override;
  Task<bool> AreAssetsReady() override;

  void LeagueNetworkOnClaimAndExitResponse() override;
  void LeagueNetworkOnLeaderBoardUpdated() override;
  void LeagueNetworkOnEventUpdateResponse() override;
  void LeagueNetworkOnRankUpdate() override;

  // The intro of the running league has been shown in this run, or the first point waits to be shown.
  bool DidShowPopupInSession() const { return _didShowPopupInSession; }
  bool DidGetFirstScore() const { return _didGetFirstScore; }

 private:
  Task<> ScoreWin();
  Task<> UpdateEvent();
  void ResetMultiplier();
  void OnConnectionChanged(NetworkStatus status);

  Inject<LeagueModel> _league{this};
  Inject<ILeagueCacheHelper> _cache{this};
  Inject<ILeagueNetworkController> _network{this};
  Inject<KelvoLib::INetworkChecker> _networkChecker{this};
  Inject<LeagueAnalytics> _analytics{this};
  Inject<LeagueIconController> _icon{this};

  bool _didShowPopupInSession = false;
  bool _didGetFirstScore = false;
};

}  // namespace Kelvo::Lumora::League
