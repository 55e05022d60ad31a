/*
 * Declares the task that swaps in a replaced player without restarting the app. Configuration and
 * player group are fetched first, then a win still on screen is left to finish, and only then is
 * the popup queue emptied and the level and town rebuilt.
 */
#pragma once

#include "app/player/player_sync_controller.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Lumora {
namespace Game {
class IGameControllerListener;
}
namespace MainScene {
class IGameHeaderController;
class IInfiniteLifeController;
class LevelLoadingController;
}  // namespace MainScene
namespace Player {
class PlayerGroupController;
}
namespace Town {
class ITownController;
}
namespace Tutorials {
class ITutorialController;
class TutorialModel;
}  // namespace Tutorials
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::App {

class FetchGameConfigTask;
class ITownDataLoadTask;

// Behind the loading screen, leaves a running level and rebuilds the next level, the town and the header.
class ReloadPlayerTask final : public Object, public Player::IReloadPlayerTask {
 public:
  Task<> Execute() override;

 private:
  // Lifts the loading screen while a win is celebrated, and looks again after showing it, as
  // another may have begun.
  Task<> LetWinPlayOut();
  // Does nothing without a level scene; a level in play is left before the next is generated.
  Task<> ReloadLevel();
  Task<> ReloadTown();

  Inject<IQueueController> _queue{this};
  Inject<FetchGameConfigTask> _fetchGameConfig{this};
  Inject<Player::PlayerGroupController> _playerGroup{this};
  Inject<ITownDataLoadTask> _loadTownData{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};
  Lazy<Tutorials::ITutorialController> _tutorials{this};
  Lazy<MainScene::LevelLoadingController> _loading{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<MainScene::IInfiniteLifeController> _infiniteLife{this};
  Lazy<Town::ITownController> _town{this};
  Lazy<Game::IGameControllerListener> _game{this};
};

}  // namespace Kelvo::Lumora::App
