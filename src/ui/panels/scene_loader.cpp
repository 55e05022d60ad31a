/*
 * Turns scene names into loaded scenes and unloads them again. Both ways of loading go through
 * Load, which picks the scope and records the scene in `_scenes`, and then through Activate, which
 * starts the views hidden and shows them a frame later. LoadSceneAdditive does both in one go,
 * while LoadSceneAsync parks its scene in `_held` until CompleteOperationsWithList activates the
 * whole batch.
 */
#include "ui/panels/scene_loader.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "ui/panels/panel_settings.h"

namespace Kelvo::Lumora::Ui {

Task<> SceneLoader::LoadSceneAdditive(std::string scene) {
  if (_panelSettings->IsRemote(scene)) co_await _assets->Download(scene);
  // The caller may be a service of the parent scene that is still being initialised.
  co_await NextFrame();
  co_await Activate({Load(scene)});
}

Task<> SceneLoader::LoadScenes(const std::vector<std::string>& scenes) {
  std::vector<Task<>> loads;
  for (const std::string& scene : scenes) loads.push_back(LoadSceneAdditive(scene));
  return WhenAll(std::move(loads));
}

Task<> SceneLoader::UnloadSceneAsyncTask(std::string scene) {
  if (const Scene* loaded = FindScene(scene)) {
    co_await loaded->Unload();
    // The children went with their parent, so this drops every entry that is no longer loaded.
    // `loaded` points into the vector and must not be used afterwards.
    std::erase_if(_scenes, std::not_fn(&Scene::IsLoaded));
  } else if (!_panelSettings->IsRemote(scene)) {
    throw std::invalid_argument(fmt::format("Scene {} is not loaded.", scene));
  }
}

Task<> SceneLoader::UnloadScenesAsync(const std::vector<std::string>& scenes) {
  std::vector<Task<>> unloads;
  for (const std::string& scene : scenes) unloads.push_back(UnloadSceneAsyncTask(scene));
  return WhenAll(std::move(unloads));
}

Task<> SceneLoader::LoadSceneAsync(std::string scene) {
  co_await NextFrame();
  _held.push_back(Load(scene));
}

// The exchange empties `_held` before the first wait, so a scene held in the meantime belongs to
// the next batch.
Task<> SceneLoader::CompleteOperationsWithList() { return Activate(std::exchange(_held, {})); }

// The result points into `_scenes`, so adding or erasing a scene can invalidate it.
const Scene* SceneLoader::FindScene(std::string_view scene) const {
  const auto found =
      std::ranges::find_if(_scenes, [scene](const Scene& known) { return known.IsLoaded() && known.Name() == scene; });
  return found == _scenes.end() ? nullptr : &*found;
}

Scene SceneLoader::Load(const std::string& scene) {
  const std::string parentName = _panelSettings->ParentOf(scene);
  const Scene* parent = FindScene(parentName);
  if (!parent && !parentName.empty()) {
    throw std::invalid_argument(fmt::format("Scene {} needs scene {}, which is not loaded.", scene, parentName));
  }
  // Without a parent the scene goes into the loader's own scope.
  return _scenes.emplace_back(Scene::Load(parent ? parent->GetScope() : GetScope(), scene));
}

Task<> SceneLoader::Activate(std::vector<Scene> scenes) {
  // Nothing shows until the views have started and the caller has had its chance to hide the scene.
  for (const Scene& scene : scenes) {
    scene.Root().SetVisible(false);
    scene.Activate();
  }
  co_await NextFrame();
  for (const Scene& scene : scenes) scene.Root().SetVisible(true);
}

}  // namespace Kelvo::Lumora::Ui
