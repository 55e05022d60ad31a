#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/graphics/picture_gate.h"

namespace Kelvo::Lumora::Ui {

class CameraPanel;
class PanelManager;
class PanelSettings;
class SceneLoader;

// Opens scenes by name: the panels of the strip, and the external scenes that show in its place.
class SceneManager final : public Object {
 public:
  // Loads an external scene on first use. A name that is neither kind is ignored.
  Task<> Open(std::string target);
  Task<> OpenToLast() { return Open(_lastScene); }
  Task<> OpenToLastPanel() { return Open(_lastPanelScene); }

  // The same with a slide; a positive direction moves the picture to the right. They end when the slide begins.
  Task<> TransitionTo(std::string target, int direction);
  Task<> TransitionToPrevious();
  Task<> TransitionToLastPanel();

  // Loads an external scene ahead of time, hidden.
  Task<> CacheScene(std::string scene);
  // These unload only scenes that are cached.
  Task<> ReleaseScene(std::string scene);
  void ReleaseSceneAsync(std::string scene) { ReleaseScene(std::move(scene)).RunSilent(); }
  Task<> ReleaseAllScenesReverse(const std::vector<std::string>& excluded);
  // Unloads a scene whether or not it is cached.
  Task<> ForceReleaseAsync(std::string scene);

  // The first panel of each scene counts.
  void Register(CameraPanel& panel);

  // Empty, or a panel's name, while the strip is on screen.
  const std::string& CurrentScene() const { return _currentScene; }
  const std::string& LastScene() const { return _lastScene; }
  // The panel that was left for an external scene.
  const std::string& LastPanelScene() const { return _lastPanelScene; }

 private:
  struct CachedScene {
    std::string name;
    Weak<CameraPanel> panel;
  };

  bool IsOnStrip() const;
  bool IsOpen(const std::string& target);
  Task<> OpenPanel(std::string nextScene);
  Task<> OpenExternal(std::string scene);
  Task<> TransitionExternalToPanel(std::string panel, int direction);
  Task<> TransitionToExternal(std::string scene, int direction);
  void LeaveForStrip();
  Task<Ref<CameraPanel>> GetCamera(std::string scene);
  // Drops an entry whose panel is gone.
  Ref<CameraPanel> CheckCache(const std::string& scene);

  Inject<PanelManager> _panelManager{this};
  Inject<SceneLoader> _sceneLoader{this};
  Inject<PictureGate> _pictures{this};
  Inject<PanelSettings> _panelSettings{this};
  std::vector<CachedScene> _cachedScenes;
  std::string _currentScene;
  std::string _lastScene;
  std::string _lastPanelScene;
  int _lastDirection = 1;
  int _lastPanelDirection = 1;
};

}  // namespace Kelvo::Lumora::Ui
