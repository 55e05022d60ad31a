#include "ui/widgets/loading_circle_view.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<LoadingCircleView, UiBlockerView> Registration;

constexpr float FullTurn = 360;

}  // namespace

void LoadingCircleView::Configure(const Attributes& attributes) {
  _durationSeconds = attributes.GetFloat("turn-seconds", _durationSeconds);
  _stepCount = std::max(1, attributes.GetInt("steps", _stepCount));
  _shield->SetActive(attributes.GetBool("disable-touch"));
}

void LoadingCircleView::OnUpdate() {
  _totalTime += GetRuntime().DeltaTime();
  if (_totalTime < _durationSeconds / _stepCount) return;
  _totalTime = 0;
  _loadingCircle->SetRotation(std::fmod(_loadingCircle->Rotation() - FullTurn / _stepCount, FullTurn));
}

void UiBlockerView::EnableWithTimeout(float timeoutInSeconds) {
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
