#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// A spinner that turns in steps. Its template is "LoadingCircle".
//
// Attributes: turn-seconds, steps, disable-touch (it shields the whole screen while it shows).
class LoadingCircleView final : public Component {
 public:
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void SetVisibility(bool isVisible) { SetActive(isVisible); }

 private:
  void Configure(const Attributes& attributes) override;
  void OnUpdate() override;
  // Its next step: the frames between steps show nothing new.
  UpdateDue NextUpdate() const override;
  float StepSeconds() const { return _durationSeconds / static_cast<float>(_stepCount); }

  Child<Node> _loadingCircle{this, "Circle"};
  Child<Node> _shield{this, "Shield"};
  float _durationSeconds = 1;
  int _stepCount = 12;
  float _totalTime = 0;
};

// An invisible shield over the whole screen: the child "Shield".
class UiBlockerView final : public Component {
 public:
  void Activate() { _uiBlocker->SetActive(true); }
  // The time-out is a last resort, and is logged as an error.
  void EnableWithTimeout(float timeoutInSeconds);
  void DisableBlocker();
  bool IsBlockerActive() const { return _uiBlocker->IsActiveSelf(); }

 private:
  Child<Node> _uiBlocker{this, "Shield"};
  Timer _timeout;
};

}  // namespace Kelvo::Lumora::Ui
