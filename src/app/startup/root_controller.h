/*
 * Runs start-up as one coroutine that prepares the local player, logs in, loads groups, town data
 * and panels, and then opens one first screen. The steps hand over mostly through shared models:
 * the login settles the player, whose town decides what is loaded, and the tutorial model picks
 * the screen. The switch state stays set until that screen has opened, which keeps a restart from
 * cutting in.
 */
#pragma once

#include <chrono>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
class Terms;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora {
namespace Analytics {
class SessionAnalytics;
}
namespace MainScene {
class IMainIconController;
class LevelLoadingController;
}  // namespace MainScene
namespace Offers {
class ISpecialOfferManager;
}
namespace Player {
class ABGroupController;
class ILifeCountdownService;
class ITimeService;
class LimitModel;
class PlayerGroupController;
class PlayerModel;
class PrepareLocalPlayerTask;
class TownCacheController;
}  // namespace Player
namespace Popups {
class IForceUpdateController;
}
namespace Profile {
class IAvatarController;
class IPlayerSetupProfileController;
}  // namespace Profile
namespace Services {
class IFirebaseController;
class INetworkLogger;
}  // namespace Services
namespace Town {
class ITownController;
class TownModel;
}  // namespace Town
namespace Tutorials {
class ITutorialController;
class TutorialModel;
}  // namespace Tutorials
namespace Ui {
class IMainAudioController;
class PanelManager;
class SceneLoader;
class SceneManager;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::App {

class ITownDataLoadTask;
class FetchGameConfigTask;
class LanguageModel;
class LastSessionVersionInfoModel;
class PrepareLevelTask;
class ProjectController;

// The start-up sequence: from the splash to the town, a tutorial level or the forced update.
class RootController final : public Object, public IInitializable {
 public:
  // Takes the start time first, since Log measures from it, and cleans the download cache before
  // Run loads assets.
  void Initialize() override;

 private:
  // The config request is made before the groups and town data load, but awaited only after the
  // panels are ready.
  Task<> Run();
  // The language model gets the current terms language and its answer is set back on the terms, so
  // glyph drawing must start after both.
  void InitLanguage();
  Task<> InitGroups();
  // Takes the milestone by value, since the text must last until the step ends. The step's result
  // is dropped: a config fetch that gives false is logged like any other and start-up goes on.
  Task<> LogWhenDone(Task<> step, std::string milestone);
  void StartServices();
  // Returns at once if the panels are initialized; the restart resets that mark so that they are
  // built again.
  Task<> InitPanels();
  // Whether the town could be shown.
  Task<bool> InitTown();
  // An unfinished first level comes before the alternative flow, and the town is the fallback.
  Task<> OpenFirstScreen(bool isTownInit);
  Task<> OpenTutorialLevel(Tutorials::TutorialType tutorial);
  // When the town could not be shown, this repeats the network popup, the data load and the town's
  // Init until one succeeds, so Run waits here that long.
  Task<> OpenTown(bool isTownInit);
  // Switches the queue's context before starting it, so that the queue starts out in the context
  // of the screen just opened.
  void ReleaseIntro(std::string_view contextType);
  // Durations count from Initialize, not from the last milestone: steps ending at 200 ms and 500
  // ms log 200 and 500.
  void Log(std::string_view milestone) const;

  Inject<ProjectController> _project{this};
  Inject<LastSessionVersionInfoModel> _lastSessionVersion{this};
  Inject<LanguageModel> _language{this};
  Inject<Terms> _terms{this};
  Inject<GlyphPredrawer> _glyphs{this};
  Inject<INetworkChecker> _network{this};
  Inject<IQueueController> _queue{this};
  Inject<Ui::PanelManager> _panels{this};
  Inject<Ui::SceneLoader> _sceneLoader{this};
  Inject<Ui::SceneManager> _scenes{this};
  Inject<Ui::IMainAudioController> _audio{this};

  Inject<Player::PlayerModel> _player{this};
  Inject<Player::PrepareLocalPlayerTask> _prepareLocalPlayer{this};
  Inject<Player::PlayerGroupController> _playerGroup{this};
  Inject<Player::ABGroupController> _abGroup{this};
  Inject<Player::LimitModel> _limits{this};
  Inject<Player::ITimeService> _time{this};
  Inject<Player::ILifeCountdownService> _lifeCountdown{this};
  Inject<Player::TownCacheController> _townCache{this};
  Inject<Profile::IAvatarController> _avatars{this};
  Inject<Town::TownModel> _townModel{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};

  Inject<FetchGameConfigTask> _fetchGameConfig{this};
  Inject<ITownDataLoadTask> _loadTownData{this};
  Inject<PrepareLevelTask> _prepareLevel{this};
  Inject<Popups::IForceUpdateController> _forceUpdate{this};
  Inject<Analytics::SessionAnalytics> _sessionAnalytics{this};
  Inject<Services::IFirebaseController> _firebase{this};
  Inject<Services::INetworkLogger> _networkLogger{this};

  Lazy<Town::ITownController> _town{this};
  Lazy<Tutorials::ITutorialController> _tutorials{this};
  Lazy<MainScene::LevelLoadingController> _loading{this};
  Lazy<MainScene::IMainIconController> _icons{this};
  Lazy<Offers::ISpecialOfferManager> _offers{this};
  Lazy<Profile::IPlayerSetupProfileController> _setupProfile{this};

  // For the log alone, which wants real durations.
  std::chrono::steady_clock::time_point _start;
};

}  // namespace Kelvo::Lumora::App
