#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Devtools {

// What the shared progress panel asks: add so many points.
class IProgressCheatPanelDelegate {
 public:
  virtual ~IProgressCheatPanelDelegate() = default;

  virtual void IncreaseProgressCheat(int increaseAmount) = 0;
};

// The shared progress panel: the current step, and an amount from 0 to its `limit` (attribute), stepped with
// wrap-around and sent when it is at least 1.
class ProgressCheatPanel final : public Component {
 public:
  void SetDelegate(Weak<IProgressCheatPanelDelegate> delegate);
  void SetCurrentStep(int currentStep);
  int Amount() const { return _amount; }

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void Step(int by);
  void ShowAmount();

  Child<Text> _step{this, "Step"};
  Child<Text> _amountText{this, "Amount"};
  Child<Button> _plus{this, "Plus"};
  Child<Button> _minus{this, "Minus"};
  Child<Button> _send{this, "Send"};
  Weak<IProgressCheatPanelDelegate> _delegate;
  int _limit = 30;
  int _amount = 1;
};

}  // namespace Kelvo::Lumora::Devtools
