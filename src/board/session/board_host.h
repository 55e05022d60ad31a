/*
 * Declares one object that stands behind the board's host, analytics and tutorial interfaces, so
 * that the board depends on those three alone. The features it forwards to are injected, and are
 * only declared here to keep their headers away from whoever includes this one.
 */
#pragma once

#include "board/session/board_surroundings.h"
#include "engine/core.h"

namespace Kelvo::Lumora {
namespace Analytics {
// Naming the types is enough for the Inject fields below; the source file includes the full
// headers because it calls them.
class ILevelAnalytics;
}
namespace MainScene {
class IGameHeaderController;
}
namespace Popups {
class IInsufficientBoosterPopupController;
}
namespace Tutorials {
class ICellTapListener;
class INewBlockerTutorialGameController;
class ITutorialController;
}  // namespace Tutorials
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

class IGameIconsView;
class IGameSceneController;
class ILevelResultListener;
class ILevelView;
class SendFailLevelTask;

// Passes what the single-player board asks for on to the features of the scene around it.
class BoardHost final : public Object, public IBoardHost, public IBoardAnalytics, public IBoardTutorials {
 public:
  Task<> PlayEntranceAnim(bool animateBlur) override;
  void SetInteraction(bool isInteractable) override;
  Task<> ShowInsufficientBoosterPopup(BoosterType type) override;
  void SendFailLevel() override;
  // Goes to the level features, while the commit that follows it goes to the scene.
  Task<> StopForWin() override;
  void CommitWin() override;
  Task<> LevelFail() override;
  Task<> LevelComplete() override;

  void LevelStart(bool isPlayOn) override;
  void LevelEnd(std::string_view result) override;
  // Takes the booster as a plain number, which has to be a valid BoosterType.
  void BoosterUsed(int boosterId, int remainingBoosterCount) override;

  Tutorials::TutorialType RunningTutorial() const override;
  Task<> StartTutorial(Tutorials::TutorialType type) override;
  Task<> GetTutorialCompleteAwaiter() override;
  void CancelTutorial() override;
  void OnBlockerTaught(BlockerType type) override;
  void OnCellUp(int cellId) override;

 private:
  Inject<IGameSceneController> _scene{this};
  Inject<ILevelView> _levelView{this};
  Inject<IGameIconsView> _icons{this};
  // A concrete task rather than an interface; it is started without being waited for.
  Inject<SendFailLevelTask> _sendFailLevel{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Popups::IInsufficientBoosterPopupController> _boosterPopup{this};
  Inject<ILevelResultListener> _levelFeatures{this};
  Inject<Analytics::ILevelAnalytics> _analytics{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
  // Asked whether its flow is active before it is told of a taught blocker.
  Inject<Tutorials::INewBlockerTutorialGameController> _newBlockerRun{this};
  // Separate from the tutorial controller, as it gets each release whether or not a tutorial is
  // running.
  Inject<Tutorials::ICellTapListener> _cellTaps{this};
};

}  // namespace Kelvo::Lumora::Game
