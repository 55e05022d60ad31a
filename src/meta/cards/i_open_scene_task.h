#pragma once

#include <string>

#include "engine/core.h"
#include "foundation/queue/queue_task.h"

namespace Kelvo::Lumora::Cards {

// Leaves the town for the scene "Leaderboard", "CardCollection" or "Journey": the town stops taking taps, the queue
// moves to the scene's context, the header and the icons slide away and the scene opens behind the loading view.
class IOpenSceneTask {
 public:
  virtual ~IOpenSceneTask() = default;

  // False when the scene could not be opened; the town is then as it was.
  virtual Task<bool> ExecuteOpenScene(std::string sceneName) = 0;
};

// Returns from such a scene to the town, and lets the scene go.
class ISwitchBetweenSceneTask {
 public:
  virtual ~ISwitchBetweenSceneTask() = default;

  // The town is always the scene opened; `nextScene` names the queue's context afterwards.
  virtual Task<bool> ExecuteSwitchScenes(std::string currentScene, std::string nextScene) = 0;
};

// One opening, in its turn in the queue: the item ends once the scene has opened.
class OpenSceneQueueTask final : public KelvoLib::QueueTask {
 public:
  OpenSceneQueueTask(Ref<IOpenSceneTask> sceneTask, std::string sceneName)
      : _sceneTask(std::move(sceneTask)), _sceneName(std::move(sceneName)) {}

 protected:
  Task<> Execute() override {
    co_await _sceneTask->ExecuteOpenScene(_sceneName);
    Complete();
  }

 private:
  Ref<IOpenSceneTask> _sceneTask;
  std::string _sceneName;
};

}  // namespace Kelvo::Lumora::Cards
