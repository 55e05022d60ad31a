#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Devtools {

// What the shared progress panel asks: add so many points.
class IProgressCheatPanelDelegate {
 public:
  virtual ~IProgressCheatPanelDelegate() = default;

  virtual void IncreaseProgressCheat(int increaseAmount) = 0;
};

// The journey's panel asks the progress panel's question and two more.
class IJourneyCheatPanelDelegate : public IProgressCheatPanelDelegate {
 public:
  virtual void ClearCache() = 0;
  virtual int GetRequiredPointBeforeGoldChest() = 0;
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
  int _limit = 10;
  int _amount = 1;
};

// The journey scene's testers' panel, folded behind its button: the progress panel, a jump to the points that the gold
// chest needs, and a button that forgets the season's cached state. Without a delegate its buttons do nothing.
class JourneyCheatPanel final : public Component {
 public:
  void SetDelegate(Weak<IJourneyCheatPanelDelegate> delegate);
  void SetCurrentStep(int currentStep) { _progressCheatPanel->SetCurrentStep(currentStep); }

 private:
  void OnAwake() override;
  void OnClearCacheButtonClicked();
  void GoToGoldChest();

  Child<ProgressCheatPanel> _progressCheatPanel{this, "Panel/Progress"};
  Child<Button> _clearCacheButton{this, "Panel/ClearCache"};
  Child<Button> _gotoGoldChest{this, "Panel/GoldChest"};
  Child<Button> _toggle{this, "Toggle"};
  Child<Node> _panel{this, "Panel"};
  Weak<IJourneyCheatPanelDelegate> _panelDelegate;
};

}  // namespace Kelvo::Lumora::Devtools
