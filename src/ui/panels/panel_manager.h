#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/motion/tween.h"
#include "ui/panels/i_swipe_manager.h"

namespace Kelvo::Lumora::Ui {

class CameraPanel;
class PanelSettings;
class SceneLoader;

struct IMainScene {
  virtual ~IMainScene() = default;
  virtual void EnableCanvases() = 0;
  // Calls `onTransition` while the screen is covered.
  virtual Task<> ShowSceneTransition(std::function<void()> onTransition) = 0;
};

// The home screen: a strip of scenes that the player drags and flicks sideways.
class PanelManager final : public Object {
 public:
  PanelManager();
  ~PanelManager() override;

  // Loads the strip's scenes and activates them together.
  Task<> InitParallel();
  bool IsInitialized() const { return _isInitialized; }
  void ResetInitialization() { _isInitialized = false; }
  // Ends start-up, and unlocks the strip.
  void InitialPanelDidVisible();

  void SetMainSceneManager(IMainScene& mainScene) { _mainScene = &mainScene; }
  void EnableCanvases() { _mainScene->EnableCanvases(); }
  Task<> ShowSceneTransition(std::function<void()> onTransition) {
    return _mainScene->ShowSceneTransition(std::move(onTransition));
  }

  void Register(CameraPanel& panel);
  void UnRegister(const CameraPanel& panel);

  int ActivePanelIndex() const { return _activePanelIndex; }
  const std::string& GetCurrentPanelName() const { return NameAt(_activePanelIndex); }
  bool IsCurrentPanelAndActive(std::string_view name) const;
  // -1 and null for a scene that is not in the strip.
  int GetIndexFromName(std::string_view name) const;
  CameraPanel* GetPanelCamera(std::string_view name) const { return PanelAt(GetIndexFromName(name)); }
  // How far the strip is pulled, in panels: above 0 it reveals the panel on the left.
  float Position() const { return _position; }
  bool IsOutOfBounds() const;
  bool IsMoving() const;
  void InvokeOnPositionUpdate() { OnPositionUpdated.Raise(_activePanelIndex - _position); }

  // The player cannot move the strip while any name is present.
  void AddBlocker(const std::string& name);
  void RemoveBlocker(const std::string& name);
  bool IsSwipeEnabled() const { return _swipeBlockers.empty(); }
  void SetAutoSwipeSensitivity(SwipeSensitivity value);

  void JumpToPanel(int index);
  void JumpToPanel(std::string_view name);
  void TransitionToPanel(int index);
  void TransitionToPanel(std::string_view name);

  // While an external scene shows, the strip is hidden and locked.
  void DisablePanels();
  void OpenPanelFromExternalScene(const std::string& previousPanel, const std::string& nextPanel);
  void TransitionToExternalScene(Ref<CameraPanel> from, Ref<CameraPanel> to, int direction,
                                 std::function<void()> onComplete = {});
  void TransitionExternalToPanelScene(Ref<CameraPanel> from, const std::string& panel, int direction,
                                      std::function<void()> onComplete = {});
  // The same for a secondary scene, under a lock of its own.
  void DisablePanelsForBlockerScene();
  void EnablePanelsBlockerScene(int index);

  // 0 where the first panel fills the screen, 2.5 halfway between the third and the fourth.
  Event<float> OnPositionUpdated;
  // Each of these carries a scene's name.
  Event<std::string> OnPanelMoveBegan;
  Event<std::string> OnPanelChanged;
  Event<std::string> OnPanelWillVisible;
  Event<std::string> OnPanelDidVisible;
  Event<std::string> OnPanelWillHide;
  Event<std::string> OnPanelDidHide;
  Event<> OnInitialPanelDidVisible;
  // The scene that was left, and the panel.
  Event<std::string, std::string> OnPanelDidVisibleAfterExternal;

 private:
  const std::string& NameAt(int index) const;
  CameraPanel* PanelAt(int index) const;
  int PanelCount() const { return static_cast<int>(_panels.size()); }
  void SetActivePanelIndex(int index);
  void SetPosition(float position);
  void ActivateInitialPanel();
  void HidePanels(int first, int end);
  void DisableUnusedPanels(int direction);
  void UpdatePanelPositions();
  void OnSwipeBegin();
  void OnSwipe(Vec2 delta);
  void OnSwipeComplete();
  void MoveToNextPanel(int direction);

  Inject<ISwipeManager> _swipes{this};
  Inject<PanelSettings> _panelSettings{this};
  Inject<SceneLoader> _sceneLoader{this};
  // In strip order.
  std::vector<Ref<CameraPanel>> _panels;
  Ref<CameraPanel> _backgroundPanel;
  Weak<IMainScene> _mainScene;
  std::set<std::string> _swipeBlockers;
  Tween _move;
  int _activePanelIndex = 0;
  int _nextPanelIndex = 0;
  float _position = 0;
  float _swipeThreshold;
  bool _isInitialized = false;
};

}  // namespace Kelvo::Lumora::Ui
