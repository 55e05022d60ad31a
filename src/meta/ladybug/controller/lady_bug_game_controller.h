#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "meta/ladybug/i_lady_bug_game_controller.h"
#include "meta/ladybug/i_lady_bug_scene_view.h"

namespace Kelvo::Lumora::Game {
class CollectableAreaController;
class CollectableAreaLogicModel;
class ExtraSlotBoosterController;
class GameModel;
class ITimerBlockerController;
class MagicWandBoosterController;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::Tutorials {
class INewBlockerTutorialGameController;
class ITutorialController;
class TutorialModel;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Player {
class IFeatureTutorialController;
}

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::Lumora::LadyBug {

class ILadyBugMainController;
class LadyBugCacheHelper;
class LadyBugMatchModel;
class LadyBugModel;

// The ladybug of one board. The first bug of a level comes at its start; later ones after a wait, enough blasts and
// while the tray has room. A bug that rests on a slot is caught when the tray fills exactly up to that slot, from
// either side; one still flying in when that happens, or when the tray grows a slot, flies away. A win hands the
// catches to the event; a loss or an exit hands over nothing.
class LadyBugGameController final : public Object,
                                    public ILadyBugGameController,
                                    public IBugMoveListener,
                                    public Game::ILevelLifecycle,
                                    public IDisposable {
 public:
  void PrepareForNewLevel() override;
  Task<> TryShowTutorial() override;
  void Start() override;
  void Stop() override;
  Task<> AwaitAnims() override;
  void Exit() override;
  void UpdateEventModel() override;

  void OnMovedToCollectableArea(int index) override;
  void OnMovedToExit() override;
  void OnMovedToJar() override;
  // Explains the jar in a popup while the level's clock stands still; one at a time.
  void OnIconClicked() override;

  std::string_view LifecycleName() const override { return "LadyBug"; }
  void OnPrepareLevel() override { PrepareForNewLevel(); }
  Task<> TryShowLevelTutorial() override { return TryShowTutorial(); }
  void OnLevelStarted() override { Start(); }
  Task<> OnWinningTap() override;
  void OnLevelWon() override;
  void OnLevelStopped() override;

  void Dispose() override { Unsubscribe(); }

  // The slot of a weighted draw: the list's entries in order, each as likely as its weight; the tray's limit, one past
  // its last playable slot, when nothing can be drawn.
  static int WeightedSlot(const std::vector<struct LadyBugChance>& chances, double draw, int gameOverLimit);

 private:
  bool IsLadyBugAvailable() const;
  void Subscribe();
  void Unsubscribe();
  bool MoveToCollectableArea();
  int GetSlotIndex();
  void MoveToJar();
  void MoveToExit();
  void OnOccupiedCellCountUpdated(int count);
  void OnBlast();
  void OnExtraSlotBoosterUsed();
  void TrySpawn();
  void StartWait();
  void CancelWait();
  Task<> Wait(float seconds, CancellationToken token);
  void OnWaitComplete();
  Task<> ShowInfo();
  static void Log(std::string_view message);

  Inject<LadyBugModel> _rules{this};
  Inject<LadyBugMatchModel> _match{this};
  Inject<LadyBugCacheHelper> _cache{this};
  Inject<ILadyBugMainController> _main{this};
  Inject<ILadyBugSceneView> _view{this};
  Inject<Game::CollectableAreaLogicModel> _tray{this};
  Inject<Game::CollectableAreaController> _trayRules{this};
  Inject<Game::MagicWandBoosterController> _magicWand{this};
  Inject<Game::ExtraSlotBoosterController> _extraSlot{this};
  Inject<Game::GameModel> _game{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};
  Inject<Tutorials::INewBlockerTutorialGameController> _practice{this};
  Inject<Player::IFeatureTutorialController> _featureTutorials{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<Game::ITimerBlockerController> _clock{this};
  CancellationSource _waitCts;
  bool _waitExists = false;
  bool _waitFinished = false;
  bool _isInfoOpen = false;
};

}  // namespace Kelvo::Lumora::LadyBug
