/*
 * Tracks a soft restart through a completion that the next intro scene waits on.
 * AwaitSceneInitializations has to come before the old scenes go, and
 * CompleteAwaitingSceneInitializations after.
 */
#include "app/startup/project_controller.h"

#include "app/startup/last_session_version_info_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::App {

void ProjectController::Initialize() { _lastSessionVersion->UpdateLastSessionVersionCode(); }

void ProjectController::SetSwitchSceneProgressState(bool isSwitching) {
  KelvoLogger::Info("[ProjectController] SetSwitchSceneProgressState isSwitching: {0}", BoolText(isSwitching));
  _isSwitchSceneInProgress = isSwitching;
}

std::optional<Task<bool>> ProjectController::SceneInitializationAwaiter() const {
  if (!_oldScenesGone) return std::nullopt;
  return _oldScenesGone->GetTask();
}

void ProjectController::AwaitSceneInitializations() {
  // The new completion is in place before the old one resolves, so a waiter that wakes up and asks
  // again gets the new one.
  if (const auto overtaken = std::exchange(_oldScenesGone, Completion<bool>{})) overtaken->Resolve(false);
}

void ProjectController::CompleteAwaitingSceneInitializations() {
  if (const auto awaiter = _oldScenesGone) awaiter->Resolve(true);
}

}  // namespace Kelvo::Lumora::App
