/*
 * Declares the one object behind four interfaces: the rest of the game opens and closes levels
 * through IGameControllerListener, the board reports its verdict through IGameSceneController, and
 * the other two carry the events for a replay and for the return to town. The private methods
 * split into the ways on after a win and after a loss, and both can end in ReturnToTownScene. Four
 * small fields link calls that overlap in time: whether the level is open, whether a win is being
 * celebrated, which level was won and how often a level was left.
 */
#pragma once

#include "board/session/i_game_controller_listener.h"
#include "board/session/i_game_scene_controller.h"
#include "board/session/i_replay_level_listener.h"
#include "board/session/i_return_town_listener.h"
#include "engine/core.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Lumora::Offers {
class IRemoveInterstitialAdOfferController;
}
namespace Kelvo::Lumora {
namespace Analytics {
class FirebaseRecommendedAnalytics;
class ILevelAnalytics;
class TutorialAnalytics;
}  // namespace Analytics
namespace App {
class ISceneController;
}
namespace LiveEvents {
class IPMEventController;
}
namespace MainScene {
class IGameExitListener;
class IGameHeaderController;
class LevelLoadingController;
}  // namespace MainScene
namespace Player {
class PlayerModel;
}
namespace Popups {
class IBlockerFailedPopupController;
class ILevelRetryPopupController;
class IPlayOnPopupController;
class ITutorialRetryPopupController;
}  // namespace Popups
namespace Shop {
class IPurchaseItemFetcher;
}
namespace Tutorials {
class INewBlockerTutorialGameController;
class ITutorialController;
}  // namespace Tutorials
namespace Ui {
class IMainAudioController;
class SceneManager;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

// Forward declarations are enough for the Inject members, so a change in one of these classes does
// not recompile everything that includes this header.
class BoardView;
class BoostersAnimationController;
class BoostersController;
class ILevelController;
class ILevelEndController;
class ILevelResultListener;
class ITimerBlockerController;
class LevelWinRewards;
class LoadLevelDataTask;
class LoadNextLevelTask;
class ReturnToTownTask;
class SinglePlayerBlockersController;
struct BoardCore;
struct BoosterRules;

// Carries a single-player level from its loading, while the player is still in the town, back to the town.
class GameSceneController final : public Object,
                                  public IGameControllerListener,
                                  public IGameSceneController,
                                  public IReturnTownListener,
                                  public IReplayLevelListener,
                                  public IInitializable {
 public:
  void Initialize() override;

  Task<> LoadAndGenerateNextLevel() override;
  Task<> GenerateLevel() override;
  Task<> ShowLevel() override;
  void OnGameStart() override;
  bool IsCelebratingWin() const override;
  // May be called while LevelFail still waits on a popup; the count it raises tells that flow to
  // stop.
  Task<> OnExitConfirmed() override;

  // Must come before LevelComplete, which relies on the level having been advanced and on
  // _completedLevel being set.
  void CommitWin() override;
  Task<> LevelComplete() override;
  Task<> LevelFail() override;
  bool LevelOpenFinished() const override { return _levelOpenFinished; }

 private:
  // After a win. The alternative flow is that of the opening levels.
  void AdvanceLevel();
  // Takes the level as an argument because the player's own number has already moved on by then.
  Task<> DefaultFlow(int completedLevel);
  Task<> AlternativeFlow();

  // After a loss.
  Task<bool> Ask(Task<bool> popup);
  Task<> ShowBlockerFailedPopup();
  Task<> ShowTutorialReplayPopup();
  Task<> ShowReplayPopup();
  Task<> ProcessPlayOn();
  // Continues the same attempt on the same board, while ReplayLevel loads the level anew and goes
  // through ShowLevel again.
  void ResumeAttempt();
  Task<> ReplayLevel();

  // Called on a replay and on the way to town, so listeners and the booster tutorial are stopped
  // whichever way the level ends.
  void StopLevelExtras();
  // With resumeFetching, the events hub and the shop's catalogue poll again before the town's queue goes on, so that
  // what the queue shows may pause them.
  Task<> ReturnToTownScene(bool resumeFetching = false);
  Task<> ReturnAndResumeFetching() { return ReturnToTownScene(/*resumeFetching=*/true); }

  // The board.
  Inject<BoardCore> _board{this};
  Inject<BoardView> _boardView{this};
  Inject<ILevelController> _levelController{this};
  Inject<SinglePlayerBlockersController> _blockers{this};
  // Used here only to slide the clock's bar away; pausing and resuming the timer goes through
  // _blockers.
  Inject<ITimerBlockerController> _clock{this};
  // Injected as the concrete class, since PrepareForNewLevel, TryShowTutorial and StopTutorial are
  // not part of IBoostersController.
  Inject<BoostersController> _boosters{this};
  Inject<BoosterRules> _boosterRules{this};
  Inject<BoostersAnimationController> _boosterCounts{this};

  // The steps around a level.
  Inject<LoadLevelDataTask> _loadLevelData{this};
  Inject<LoadNextLevelTask> _loadNextLevel{this};
  Inject<ReturnToTownTask> _returnToTown{this};
  Inject<LevelWinRewards> _rewards{this};
  Inject<ILevelEndController> _levelEnd{this};
  Inject<ILevelResultListener> _resultListener{this};

  // The screens.
  Inject<App::ISceneController> _sceneController{this};
  Inject<Ui::SceneManager> _sceneManager{this};
  Inject<Ui::IMainAudioController> _audio{this};
  Inject<IQueueController> _queue{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::LevelLoadingController> _loadingScreen{this};
  Inject<MainScene::IGameExitListener> _exitConfirmation{this};
  Inject<Popups::IPlayOnPopupController> _playOnPopup{this};
  Inject<Popups::ILevelRetryPopupController> _retryPopup{this};
  Inject<Popups::IBlockerFailedPopupController> _blockerFailedPopup{this};
  Inject<Popups::ITutorialRetryPopupController> _tutorialRetryPopup{this};

  // The rest of the game.
  Inject<Player::PlayerModel> _player{this};
  Inject<LiveEvents::IPMEventController> _liveEvents{this};
  Inject<Shop::IPurchaseItemFetcher> _shopFetcher{this};
  Inject<Offers::IRemoveInterstitialAdOfferController> _removeAdsOffer{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
  Inject<Tutorials::INewBlockerTutorialGameController> _newBlockerRun{this};
  Inject<Analytics::ILevelAnalytics> _levelAnalytics{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currencyAnalytics{this};
  Inject<Analytics::TutorialAnalytics> _tutorialAnalytics{this};

  // Set at the very end of ShowLevel. CommitWin clears it at the win and ReturnToTownScene on
  // leaving; a replay from the retry popup does not clear it.
  bool _levelOpenFinished = false;
  // True only while LevelComplete runs.
  bool _isCompletingLevel = false;
  // The level that the last win completed.
  int _completedLevel = 0;
  // Only ever compared for equality with an earlier copy; its size has no meaning.
  int _exitCount = 0;
};

}  // namespace Kelvo::Lumora::Game
