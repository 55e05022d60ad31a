#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Ui {

class PanelSettings;

// Loads and unloads scenes by name, each in a scope inside its parent scene's. Unloading a scene takes its children.
class SceneLoader final : public Object {
 public:
  // Ends once the scene's views have started. Fails if there is no such scene or its parent is not loaded.
  Task<> LoadSceneAdditive(std::string scene);
  Task<> LoadScenes(const std::vector<std::string>& scenes);
  // Fails if the scene is not loaded, unless it is a remote one.
  Task<> UnloadSceneAsyncTask(std::string scene);
  Task<> UnloadScenesAsync(const std::vector<std::string>& scenes);

  // A batch: scenes are loaded but held, and then activated together.
  void ClearOperations() { _held.clear(); }
  Task<> LoadSceneAsync(std::string scene);
  Task<> CompleteOperationsWithList();

  // Null unless the scene is loaded.
  const Scene* FindScene(std::string_view scene) const;

 private:
  Scene Load(const std::string& scene);
  Task<> Activate(std::vector<Scene> scenes);

  Inject<AssetStore> _assets{this};
  Inject<PanelSettings> _panelSettings{this};
  std::vector<Scene> _scenes;
  std::vector<Scene> _held;
};

}  // namespace Kelvo::Lumora::Ui
