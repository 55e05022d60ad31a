#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "meta/league/controller/league_down_popup_controller.h"
#include "meta/league/controller/league_popup_controller.h"
#include "meta/league/i_league_main_controller.h"
#include "meta/league/network/league_network_controller.h"
#include "meta/live_events/i_event_intro.h"

namespace Kelvo::Lumora::Town {
class ITownController;
}

namespace Kelvo::Lumora::League {

class LeagueModel;
class ILeagueCacheHelper;
class LeagueAnalytics;
class LeagueIconController;
class LeaguePopupController;

// The tiered league on the player's side: it turns the level's start, win, loss and exit into the streak and the
// score, stores both before syncing, and sends a score earned offline once the connection is back.
class LeagueMainController final : public Object,
                                   public ILeagueMainController,
                                   public ILeagueNetworkLister,
                                   public ILeaguePopupControllerDelegate,
                                   public ILeagueDownPopupControllerDelegate,
                                   public LiveEvents::IEventIntro,
                                   public IInitializable {
 public:
  static constexpr std::string_view LeagueAssetLabel = "LeagueEvent";
  // After each poll of the live events, and after the player's first point a while longer, so that the point has
  // been seen to land.
  static constexpr int PopupCheckDelayMilliseconds = 500;
  static constexpr int FirstScoreDelayMilliseconds = 3100;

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

  void LeaguePopupDidEnqueued() override { _didLeaguePopupEnqueue = true; }
  void LeaguePopupDidHide() override;
  void OnPlayButtonClicked() override;
  void WillClaimReward() override;
  void LeagueDownPopupDidEnqueue() override { _didDownVisible = true; }
  void LeagueDownPopupDidHide() override { _didDownVisible = false; }

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::League; }
  Task<> TryShowIntro() override { return TryShowLeaguePopupInSession(PopupCheckDelayMilliseconds); }
  Task<> TryShowLeaguePopupInSession(int delayMilliSeconds);
  // The league's icon was tapped, or that of a league only announced.
  Task<> OnLeagueIconClicked();
  Task<> OnLeaguePreviewIconClicked();

  // The intro of the running league has been shown in this run, or the first point waits to be shown.
  bool DidShowPopupInSession() const { return _didShowPopupInSession; }
  bool DidGetFirstScore() const { return _didGetFirstScore; }

 private:
  bool IsAnyLeagueRelatedPopupActive() const { return _didLeaguePopupEnqueue || _didDownVisible; }
  Task<> ShowLeaguePopup();
  Task<> TryShowLeagueDownPopup();
  Task<> OpenLevel();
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
  Inject<LeaguePopupController> _popup{this};
  Inject<LeagueDownPopupController> _downPopup{this};
  Lazy<Town::ITownController> _town{this};

  bool _didShowPopupInSession = false;
  bool _didGetFirstScore = false;
  bool _didLeaguePopupEnqueue = false;
  bool _didDownVisible = false;
};

}  // namespace Kelvo::Lumora::League
