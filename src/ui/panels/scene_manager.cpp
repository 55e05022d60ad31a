/*
 * Keeps track of the scene on screen and switches between the strip's panels and the external
 * scenes. Open switches at once and TransitionTo with a slide; both choose the path by the kind of
 * target, and TransitionTo also by whether the strip is showing. GetCamera turns a name into a
 * panel and loads an external scene on first use, with `_cachedScenes` holding weak references to
 * the panels that registered. Each switch also updates the names and directions that the ways back
 * rely on.
 */
#include "ui/panels/scene_manager.h"

#include "foundation/log/kelvo_logger.h"
#include "ui/panels/camera_panel.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/panel_settings.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Lumora::Ui {

// Once the first panel is gone, CheckCache drops its entry and another panel can take the name.
void SceneManager::Register(CameraPanel& panel) {
  if (!CheckCache(panel.SceneName())) _cachedScenes.push_back({panel.SceneName(), &panel});
}

bool SceneManager::IsOnStrip() const { return _currentScene.empty() || _panelSettings->IsPanel(_currentScene); }

// This is more than a query. On the strip the panel manager knows which panel shows, so
// `_currentScene`, which may be empty there, is refreshed first. Open and TransitionTo then use it
// as the scene they leave.
bool SceneManager::IsOpen(const std::string& target) {
  if (IsOnStrip()) _currentScene = _panelManager->GetCurrentPanelName();
  return _currentScene == target;
}

Task<> SceneManager::Open(std::string target) {
  if (IsOpen(target)) return Completed();
  if (_panelSettings->IsPanel(target)) return OpenPanel(std::move(target));
  return _panelSettings->IsExternal(target) ? OpenExternal(std::move(target)) : Completed();
}

Task<> SceneManager::OpenPanel(std::string nextScene) {
  // Copied now, because LeaveForStrip empties `_currentScene` before the panel manager is told
  // which scene was left.
  const std::string previous = _currentScene;
  const Ref<CameraPanel> current = co_await GetCamera(previous);
  // The scene before it stays until the panel's pictures can be drawn without holding a frame up: the driver gives
  // back what no frame drew for a while, as the town's backdrop under a scene, which then took the frame that showed
  // the town again 23-25 ms.
  if (CameraPanel* panel = _panelManager->GetPanelCamera(nextScene)) {
    if (const Task<> ready = _pictures->Ready(Ref(&panel->Parent())); !ready.IsDone()) co_await ready;
  }
  if (current) current->SetState(false);
  LeaveForStrip();
  _panelManager->OpenPanelFromExternalScene(previous, nextScene);
}

// An empty `_currentScene` stands for the strip. With `_lastPanelScene` cleared,
// TransitionToLastPanel does nothing until an external scene has been opened from a panel again.
void SceneManager::LeaveForStrip() {
  _lastScene = std::exchange(_currentScene, {});
  _lastPanelScene.clear();
}

Task<> SceneManager::OpenExternal(std::string scene) {
  const Ref<CameraPanel> current = co_await GetCamera(_currentScene);
  const Ref<CameraPanel> target = co_await GetCamera(scene);
  if (!target) co_return;
  // The scene before it stays until its pictures can be drawn without holding a frame up.
  if (const Task<> ready = _pictures->Ready(Ref(&target->Parent())); !ready.IsDone()) co_await ready;

  // Nothing waits from here on, so the names and the visible panels change in one go.
  target->SetState(true);
  _lastScene = _currentScene.empty() ? _panelManager->GetCurrentPanelName() : _currentScene;
  // Moving between external scenes keeps the panel. From panel A to X and then to Y, `_lastScene`
  // ends as X while `_lastPanelScene` is still A.
  if (_panelSettings->IsPanel(_lastScene)) _lastPanelScene = _lastScene;
  _currentScene = scene;
  _panelManager->DisablePanels();
  if (current) current->SetState(false);
}

Task<> SceneManager::TransitionTo(std::string target, int direction) {
  if (IsOpen(target)) return Completed();
  if (!_panelSettings->IsPanel(target)) return TransitionToExternal(std::move(target), direction);
  if (!IsOnStrip()) return TransitionExternalToPanel(std::move(target), direction);

  // From panel A to panel B, A becomes the last scene and B the current one. The direction plays
  // no part between panels.
  LeaveForStrip();
  _currentScene = target;
  _panelManager->TransitionToPanel(target);
  return Completed();
}

// The reversed direction slides the picture back the way it came. As the transition records its
// own direction and the scene it left, calling this repeatedly goes to and fro: A to X with 1,
// back to A with -1, to X with 1.
Task<> SceneManager::TransitionToPrevious() {
  return _lastScene.empty() ? Completed() : TransitionTo(_lastScene, -_lastDirection);
}

// Takes the direction of the slide that left the strip, which later slides between external scenes
// do not change.
Task<> SceneManager::TransitionToLastPanel() {
  return _lastPanelScene.empty() ? Completed() : TransitionExternalToPanel(_lastPanelScene, -_lastPanelDirection);
}

Task<> SceneManager::TransitionExternalToPanel(std::string panel, int direction) {
  const Ref<CameraPanel> from = co_await GetCamera(_currentScene);
  if (!from || !_panelManager->GetPanelCamera(panel)) co_return;
  LeaveForStrip();
  _lastDirection = direction;
  _panelManager->TransitionExternalToPanelScene(from, panel, direction);
}

Task<> SceneManager::TransitionToExternal(std::string scene, int direction) {
  const Ref<CameraPanel> from = co_await GetCamera(_currentScene);
  const Ref<CameraPanel> to = co_await GetCamera(scene);
  if (!from || !to) co_return;
  // This has to come before the exchange below, since IsOnStrip judges by `_currentScene`.
  if (IsOnStrip()) {
    _lastPanelScene = _currentScene;
    _lastPanelDirection = direction;
  }
  _lastScene = std::exchange(_currentScene, scene);
  _lastDirection = direction;
  _panelManager->TransitionToExternalScene(from, to, direction);
}

// The result can be null, for instance when an external scene registered no panel and the panel
// manager has none either, so callers check it.
Task<Ref<CameraPanel>> SceneManager::GetCamera(std::string scene) {
  if (_panelSettings->IsExternal(scene) && !CheckCache(scene)) co_await CacheScene(scene);
  const Ref<CameraPanel> cached = CheckCache(scene);
  co_return cached ? cached : Ref(_panelManager->GetPanelCamera(scene));
}

Ref<CameraPanel> SceneManager::CheckCache(const std::string& scene) {
  const auto entry = std::ranges::find(_cachedScenes, scene, &CachedScene::name);
  if (entry == _cachedScenes.end()) return nullptr;
  const Ref<CameraPanel> panel = entry->panel.Lock();
  if (!panel) _cachedScenes.erase(entry);
  return panel;
}

Task<> SceneManager::CacheScene(std::string scene) {
  if (CheckCache(scene)) {
    KelvoLogger::Warn("{0} already cached", scene);
    co_return;
  }
  if (_sceneLoader->FindScene(scene)) co_return;

  // The scene's panel registers itself as it wakes.
  co_await _sceneLoader->LoadSceneAdditive(scene);
  const Ref<CameraPanel> panel = CheckCache(scene);
  // The scene may have become the current one while it loaded, and then it stays visible.
  if (panel && _currentScene != scene) panel->SetState(false);
}

Task<> SceneManager::ReleaseScene(std::string scene) {
  if (_currentScene == scene) _currentScene.clear();
  const Ref<CameraPanel> panel = CheckCache(scene);
  if (!panel) return Completed();
  panel->SetState(false);
  // The entry goes before the unload starts, so that CheckCache does not hand out the panel of a
  // scene that is on its way out.
  std::erase_if(_cachedScenes, [&scene](const CachedScene& entry) { return entry.name == scene; });
  return _sceneLoader->UnloadSceneAsyncTask(std::move(scene));
}

Task<> SceneManager::ReleaseAllScenesReverse(const std::vector<std::string>& excluded) {
  // Works on a copy, because ReleaseScene erases from `_cachedScenes` during the loop.
  const std::vector<CachedScene> scenes = _cachedScenes;
  std::vector<Task<>> releases;
  for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
    KelvoLogger::Info("[SceneManager] ReleaseAllScenesReverse : {0}", scene->name);
    if (std::ranges::find(excluded, scene->name) == excluded.end()) releases.push_back(ReleaseScene(scene->name));
  }
  return WhenAll(std::move(releases));
}

Task<> SceneManager::ForceReleaseAsync(std::string scene) {
  return _sceneLoader->UnloadSceneAsyncTask(std::move(scene));
}

}  // namespace Kelvo::Lumora::Ui
