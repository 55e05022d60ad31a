#pragma once

#include <optional>

#include "engine/core.h"

namespace Kelvo::Lumora::App {

class LastSessionVersionInfoModel;

// Knows, across soft restarts, whether the scenes are being replaced.
class ProjectController final : public Object, public IInitializable {
 public:
  void Initialize() override;

  // True from the start of the start-up sequence, or of a soft restart, until the sequence has ended.
  bool IsSwitchSceneInProgress() const { return _isSwitchSceneInProgress; }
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
