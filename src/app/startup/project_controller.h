#pragma once

#include <optional>

#include "app/startup/i_scene_switch_state.h"
#include "engine/core.h"

namespace Kelvo::Lumora::App {

class LastSessionVersionInfoModel;

// Knows, across soft restarts, whether the scenes are being replaced.
class ProjectController final : public Object, public IInitializable, public ISceneSwitchState {
 public:
  void Initialize() override;

  bool IsSwitchSceneInProgress() const override { return _isSwitchSceneInProgress; }
  void SetSwitchSceneProgressState(bool isSwitching);

  // Ends with true once a soft restart has released the old scenes, and with false if another has overtaken it.
  // Nothing on a cold start.
  std::optional<Task<bool>> SceneInitializationAwaiter() const;
  void AwaitSceneInitializations();
  void CompleteAwaitingSceneInitializations();

 private:
  Inject<LastSessionVersionInfoModel> _lastSessionVersion{this};
  std::optional<Completion<bool>> _oldScenesGone;
  bool _isSwitchSceneInProgress = false;
};

}  // namespace Kelvo::Lumora::App
