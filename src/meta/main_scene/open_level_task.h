#pragma once

#include "engine/graphics/picture_gate.h"
#include "foundation/queue/i_queue_controller.h"
#include "foundation/queue/queue_task.h"

namespace Kelvo::Lumora {
namespace Game {
class IGameControllerListener;
class IGameIconsView;
}  // namespace Game
namespace Town {
class ITownCanvasView;
class TownModel;
class TownViewContainer;
}  // namespace Town
namespace Ui {
class IMainAudioController;
class SceneManager;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

class CloseLevelTask;
class IGameHeaderController;
class IIconsPanelController;

// Takes the player from the town into the prepared level. One object serves every level: reset it before queueing it.
class OpenLevelTask final : public ReusableQueueTask {
 private:
  Task<> Execute() override;
  Task<> OpenLevel();
  // So that a level that cannot be shown does not strand the player.
  Task<> ReturnToTown();

  Inject<Ui::SceneManager> _sceneManager{this};
  Inject<IQueueController> _queueController{this};
  Inject<Ui::IMainAudioController> _mainAudioController{this};
  Inject<IGameHeaderController> _gameHeaderController{this};
  Inject<IIconsPanelController> _iconsPanelController{this};
  Inject<CloseLevelTask> _closeLevelTask{this};
  Inject<PictureGate> _pictures{this};
  Lazy<Town::TownModel> _town{this};
  Lazy<Game::IGameControllerListener> _gameControllerListener{this};
  Lazy<Game::IGameIconsView> _gameIconsView{this};
  Lazy<Town::TownViewContainer> _townViewContainer{this};
  Lazy<Town::ITownCanvasView> _townCanvasView{this};
};

}  // namespace Kelvo::Lumora::MainScene
