#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/live_events/i_event_intro.h"
#include "meta/live_events/i_event_network_controller.h"

namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
}
namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::Lumora::App {
class PopupTask;
}

namespace Kelvo::Lumora::Game {
class GameModel;
class IGameIconsView;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::Town {
class ITownController;
}

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics;
class ILadyBugLeagueController;
class LadyBugLeagueModel;
class LadyBugCacheHelper;
class LadyBugModel;
class LadyBugProgressBarModel;
class LadyBugProgressController;
class LadyBugSyncTask;
class LadyBugIntroPopup;

// The ladybug event's hub. After every poll of the live events it fetches the feature's art when it is missing, keeps
// the ladybug league's icon, puts the jar into the next level while the bar or the league runs or takes it out, and
// keeps the town's bar; it offers the intro while the player has no points; it sends the bar's total when the hub
// allows; and back in the town after a win it hands the caught bugs to the bar.
class LadyBugMainController final : public Object,
                                    public ILadyBugMainController,
                                    public LiveEvents::EventNetworkController,
                                    public LiveEvents::IEventIntro,
                                    public Game::ILevelLifecycle {
 public:
  bool IsAnyLadyBugEventActive() const override;
  void GameIconUpdate() override;
  void TryToSyncProgressPoint() override { SyncProgressPoint().RunSilent(); }
  Task<> TryShowProgressEventIntro() override;
  Task<> ShowIntroPopup(bool autoShow) override;
  Task<> TryToUpdateProgress() override;
  Task<bool> AreAssetsReady() override;

  void OnEventFetched() override { OnEventUpdate().RunSilent(); }
  void TrySyncEventDataOnAuth() override { TryToSyncProgressPoint(); }

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::LadyBugProgress; }
  Task<> TryShowIntro() override { return TryShowProgressEventIntro(); }

  std::string_view LifecycleName() const override { return "LadyBug"; }
  Task<> CelebrateWinInTown() override { return TryToUpdateProgress(); }

 private:
  // The league is announced, runs, or waits for its claim.
  bool ShowLadyBugLeague() const;
  Task<> OnEventUpdate();
  Task<bool> TryToDownloadAssets();
  void ProgressBarUpdate();
  Task<> SyncProgressPoint();
  Task<bool> CanShow();
  Task<> OnIntroPlay(Ref<LadyBugIntroPopup> popup);
  Task<> ReleaseIntroOnDismissal(Ref<App::PopupTask> task);
  static void Log(std::string_view message);

  Inject<LadyBugModel> _ladyBug{this};
  Inject<LadyBugCacheHelper> _cache{this};
  Inject<LadyBugProgressBarModel> _progressBar{this};
  Inject<LadyBugLeagueModel> _league{this};
  Inject<ILadyBugLeagueController> _leagueController{this};
  Inject<LadyBugProgressController> _progress{this};
  Inject<LadyBugSyncTask> _sync{this};
  Inject<ILadyBugAnalytics> _analytics{this};
  Inject<Game::GameModel> _gameModel{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Lazy<Game::IGameIconsView> _gameIcons{this};
  Lazy<Town::ITownController> _town{this};
  bool _assetsReady = false;
  bool _assetsDownloading = false;
  std::optional<Completion<bool>> _assetDownload;
  // The round whose intro has been offered on schedule: each round offers its own once in an app run, also when the
  // next one follows at once.
  std::int64_t _introShownForEvent = 0;
  bool _introOpen = false;
};

}  // namespace Kelvo::Lumora::LadyBug
