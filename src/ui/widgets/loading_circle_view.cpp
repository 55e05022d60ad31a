/*
 * Drives a stepped spinner and a touch shield with a time limit. The spinner gathers frame time in
 * _totalTime until a step is due, and NextUpdate tells the engine how long that will take. The
 * blocker pairs its shield with one timer, which DisableBlocker stops.
 */
#include "ui/widgets/loading_circle_view.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<LoadingCircleView, UiBlockerView> Registration;

constexpr float FullTurn = 360;
// A wait that runs out just at the next step may end a hair short of it.
constexpr float StepTolerance = 1e-4f;

}  // namespace

void LoadingCircleView::Configure(const Attributes& attributes) {
  _durationSeconds = attributes.GetFloat("turn-seconds", _durationSeconds);
  // At least one step, because the count is a divisor.
  _stepCount = std::max(1, attributes.GetInt("steps", _stepCount));
  _shield->SetActive(attributes.GetBool("disable-touch"));
}

void LoadingCircleView::OnUpdate() {
  _totalTime += GetRuntime().DeltaTime();
  if (_totalTime < StepSeconds() - StepTolerance) return;
  _totalTime = 0;
  // With 12 steps each turns the circle by 30 degrees; fmod keeps the angle from growing without
  // end.
  _loadingCircle->SetRotation(std::fmod(_loadingCircle->Rotation() - FullTurn / _stepCount, FullTurn));
}

UpdateDue LoadingCircleView::NextUpdate() const {
  return {.seconds = std::max(StepSeconds() - _totalTime, 0.f), .isChange = true};
}

void UiBlockerView::EnableWithTimeout(float timeoutInSeconds) {
  // An earlier timer left running would lift the new block too soon.
  _timeout.Stop();
  Activate();
  _timeout = After(timeoutInSeconds, [this] {
    if (IsBlockerActive()) KelvoLogger::Error("Ui blocker is timed out, is this an expected behavior ?");
    DisableBlocker();
  });
}

void UiBlockerView::DisableBlocker() {
  _uiBlocker->SetActive(false);
  _timeout.Stop();
}

}  // namespace Kelvo::Lumora::Ui
