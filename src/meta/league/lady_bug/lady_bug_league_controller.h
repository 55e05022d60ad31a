#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/league/controller/league_popup_controller.h"
#include "meta/league/lady_bug/lady_bug_league_icon_controller.h"
#include "meta/league/network/league_network_controller.h"
#include "meta/live_events/i_event_intro.h"

namespace Kelvo::Lumora::Town {
class ITownController;
}

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics;
class ILadyBugMainController;
class LadyBugLeagueCacheHelper;
class LadyBugLeagueModel;
class LadyBugLeagueNetworkController;
class LadyBugLeaguePopupController;
class LadyBugModel;

// The ladybug league on the player's side. A won level's caught bugs are its points: one for one until the event's
// bugs reach the minimum to join, then times the streak, which grows with each win and ends with a loss. Score and
// streak are stored before any sync. After a poll it offers its popup: while a result waits, once a run while the
// player has no group, and once after the first points of a run.
class LadyBugLeagueController final : public Object,
                                      public ILadyBugLeagueController,
                                      public League::ILeagueNetworkLister,
                                      public League::ILeaguePopupControllerDelegate,
                                      public ILadyBugLeagueIconControllerDelegate,
                                      public LiveEvents::IEventIntro,
                                      public IInitializable,
                                      public IDisposable {
 public:
  static constexpr int PopupCheckDelayMilliseconds = 500;
  static constexpr int FirstScoreDelayMilliseconds = 3100;

  void Initialize() override;
  void Dispose() override;

  void OnLevelStarted() override;
  void OnLevelCompleted() override { ScoreWin().RunSilent(); }
  void OnLevelFailed() override { ResetMultiplier(); }
  void Update() override;
  void SetAssetStatus(bool isReady) override;
  League::LeagueMultiplierViewData GetMultiplierDataForGamePopups() const override;

  void LeagueNetworkOnClaimAndExitResponse() override;
  void LeagueNetworkOnLeaderBoardUpdated() override;
  void LeagueNetworkOnEventUpdateResponse() override;
  void LeagueNetworkOnRankUpdate() override;

  Task<> OnLeagueIconClicked() override;
  Task<> OnLeaguePreviewIconClicked() override;

  void LeaguePopupDidEnqueued() override { _didLeaguePopupEnqueue = true; }
  void LeaguePopupDidHide() override;
  void OnPlayButtonClicked() override;
  void WillClaimReward() override;

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::LadyBugLeague; }
  Task<> TryShowIntro() override { return TryShowLeaguePopupInSession(PopupCheckDelayMilliseconds); }
  Task<> TryShowLeaguePopupInSession(int delayMilliSeconds);

 private:
  Task<> ScoreWin();
  Task<> ShowLeaguePopup();
  Task<bool> AreAssetsReady();
  void ResetMultiplier();
  void OnConnectionChanged(NetworkStatus status);
  static void Log(std::string_view message);

  Inject<LadyBugLeaguePopupController> _popup{this};
  Inject<LadyBugLeagueCacheHelper> _cache{this};
  Inject<LadyBugLeagueNetworkController> _network{this};
  Inject<LadyBugLeagueIconController> _icon{this};
  Inject<KelvoLib::INetworkChecker> _networkChecker{this};
  Inject<LadyBugLeagueModel> _league{this};
  Inject<LadyBugModel> _ladyBug{this};
  Inject<ILadyBugAnalytics> _analytics{this};
  Lazy<Town::ITownController> _town{this};
  Inject<ILadyBugMainController> _main{this};

  bool _firstBloodChecked = false;
  bool _didGetFirstScore = false;
  bool _didLeaguePopupEnqueue = false;
  bool _didShowPopupInSession = false;
  bool _assetsReady = false;
};

}  // namespace Kelvo::Lumora::LadyBug
