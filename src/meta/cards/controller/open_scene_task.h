/*
 * Declares the two tasks that change scenes, and the rule that both use to choose the queue's
 * context. Both reach the town's controller lazily, since it belongs to the town scene.
 */
#pragma once

#include "meta/cards/i_open_scene_task.h"

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
class IIconsPanelController;
class ILoadingViewController;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Town {
class ITownController;
}
namespace Kelvo::Lumora::Ui {
class SceneManager;
}

namespace Kelvo::Lumora::Cards {

// False means that the scene failed to open and the town is usable again; a cancellation comes out
// as an exception. After true the town's input stays off.
class OpenSceneTask final : public Object, public IOpenSceneTask {
 public:
  Task<bool> ExecuteOpenScene(std::string sceneName) override;

 private:
  Inject<Ui::SceneManager> _scenes{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  // The town scene's.
  Lazy<Town::ITownController> _town{this};
  Inject<MainScene::ILoadingViewController> _loading{this};
  Inject<MainScene::IIconsPanelController> _icons{this};
};

// Turns the town's input back on. The next scene's name just selects the queue's context here; the
// scene that is opened is the town.
class SwitchBetweenSceneTask final : public Object, public ISwitchBetweenSceneTask {
 public:
  Task<bool> ExecuteSwitchScenes(std::string currentScene, std::string nextScene) override;

 private:
  Inject<Ui::SceneManager> _scenes{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  // The town scene's.
  Lazy<Town::ITownController> _town{this};
  Inject<MainScene::IIconsPanelController> _icons{this};
};

// The queue's context while a scene is open: its own for the three panel scenes, else the town's.
std::string_view QueueContextOfScene(std::string_view sceneName);

}  // namespace Kelvo::Lumora::Cards
