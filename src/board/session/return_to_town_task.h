#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora {
namespace MainScene {
class IIconScoreAnimationManager;
}
namespace Player {
class PlayerModel;
}
namespace Services {
class AdMonModel;
class IFbConnectPopupController;
class IInterstitialAdController;
}  // namespace Services
namespace Town {
class ITownController;
}
namespace Tutorials {
class INewBlockerTutorialGameController;
class ITutorialController;
}  // namespace Tutorials
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

class GameModel;
class ILevelEndController;
class ILevelResultListener;
class LoadNextLevelTask;

// What happens in the town right after a level, before the town's own popups get their turn.
class ReturnToTownTask final : public Object {
 public:
  Task<> WarmUpTownReturnAnimations();
  // Ends with the next level built.
  Task<> Execute();

 private:
  Task<> CelebrateWin();

  Lazy<Town::ITownController> _town{this};
  Inject<MainScene::IIconScoreAnimationManager> _iconScores{this};
  Inject<Services::IInterstitialAdController> _interstitials{this};
  Inject<Services::IFbConnectPopupController> _connectPopup{this};
  Inject<Services::AdMonModel> _adMonModel{this};
  Inject<Tutorials::INewBlockerTutorialGameController> _newBlockerRun{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<GameModel> _gameModel{this};
  Inject<ILevelEndController> _levelEnd{this};
  Inject<ILevelResultListener> _levelFeatures{this};
  Inject<LoadNextLevelTask> _loadNextLevel{this};
};

}  // namespace Kelvo::Lumora::Game
