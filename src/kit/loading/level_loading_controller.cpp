/*
 * Starts a 0.8-second wait with each show; a hide after 0.3 seconds waits out the other 0.5 before
 * fading.
 */
#include "kit/loading/level_loading_controller.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float MinWaitDuration = 0.8f;

}  // namespace

Task<> LevelLoadingController::Show() {
  _minWaitTask = Delay(MinWaitDuration);
  return _view->Show();
}

Task<> LevelLoadingController::Hide() {
  co_await _minWaitTask;
  co_await _view->Hide();
}

}  // namespace Kelvo::Lumora::MainScene
