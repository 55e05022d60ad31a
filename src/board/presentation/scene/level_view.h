/*
 * Declares the view that coordinates a level's animations. It draws nothing itself: transitions on
 * child nodes move the board, and injected views and controllers handle the win screen, the header
 * and the timer bar. The models are read only to choose the screen.
 */
#pragma once

#include "board/presentation/scene/i_level_view.h"
#include "engine/scene/component.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}
namespace Kelvo::Lumora::Player {
class FeatureUnlockModel;
class PlayerModel;
// The declaration is enough for a return type here; code that calls `NextUnlock` needs the full
// definition.
struct FeatureUnlockData;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Tutorials {
class INewBlockerTutorialGameController;
}

namespace Kelvo::Lumora::Game {

class ILevelCompleteView;
class ITimerBlockerView;

// The entrance or the exit of the board and all around it.
class IBoardTransition {
 public:
  virtual ~IBoardTransition() = default;
  // The task should end with the movement, since the win screen waits for the exit.
  virtual Task<> Play(bool animateBlur) = 0;
};

// Finds the board's transitions on the nodes "Entrance", which may be missing, and "Exit" below its own.
class LevelView final : public Component, public ILevelView {
 public:
  void SetDelegate(Weak<ILevelViewDelegate> levelDelegate) override;
  Task<> PlayEntranceAnim(bool animateBlur) override;
  Task<> PlayExitAnim(bool animateBlur) override { return _exitAnim->Play(animateBlur); }
  // A failed level has no animation of its own, so awaiting this returns at once.
  Task<> PlayFailAnim() override { return Completed(); }
  Task<> PlayLevelCompleteAnim(bool canShowAd, float adRewardMultiplier) override;
  Task<> FinishLevelCompleteAnim() override;
  Task<> PlayTutorialLevelCompleteAnim(bool isCompleted) override;
  Task<> FinishTutorialLevelCompleteAnim() override;
  void OnLevelCompleteAdWatchSuccess(float rewardMultiplier) override;
  void OnLevelCompleteAdWatchFail() override;

 private:
  Task<> ExitWonBoard();
  Task<> ShowHeader();
  // Asks the models anew on each call, so the answer follows the player's next level.
  Player::FeatureUnlockData NextUnlock() const;
  bool IsTeachingBlocker() const;

  Inject<ILevelCompleteView> _levelCompleteView{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Tutorials::INewBlockerTutorialGameController> _newBlockerTutorial{this};
  Inject<ITimerBlockerView> _timerBar{this};
  Inject<Player::FeatureUnlockModel> _featureUnlocks{this};
  Inject<Player::PlayerModel> _player{this};
  Child<IBoardTransition> _entranceAnim{this, "Entrance", Presence::Optional};
  // Unlike the entrance this node is required, so `PlayExitAnim` uses it without a check.
  Child<IBoardTransition> _exitAnim{this, "Exit"};
  // Empty until `SetDelegate` and never keeps the delegate alive, so test it before use.
  Weak<ILevelViewDelegate> _delegate;
};

}  // namespace Kelvo::Lumora::Game
