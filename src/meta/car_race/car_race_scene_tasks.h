#pragma once

#include "foundation/queue/i_queue_controller.h"
#include "foundation/tasks/base_task.h"
#include "kit/popups/queue_contexts.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::CarRace {

// From the town to the race track.
class OpenCarRaceSceneTask final : public BaseTask<bool> {
 public:
  Task<bool> Execute() override {
    co_await _sceneManager->Open("CarRace");
    _queueController->SwitchContext(App::QueueContexts::CarRace);
    co_return true;
  }

 private:
  Inject<Ui::SceneManager> _sceneManager{this};
  Inject<IQueueController> _queueController{this};
};

// Back to the town; the race's scene is released behind it.
class CloseCarRaceSceneTask final : public BaseTask<bool> {
 public:
  Task<bool> Execute() override {
    co_await _sceneManager->Open("Town");
    _queueController->SwitchContext(App::QueueContexts::Town);
    _sceneManager->ReleaseSceneAsync("CarRace");
    co_return true;
  }

 private:
  Inject<Ui::SceneManager> _sceneManager{this};
  Inject<IQueueController> _queueController{this};
};

}  // namespace Kelvo::Lumora::CarRace
