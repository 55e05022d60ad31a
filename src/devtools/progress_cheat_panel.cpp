/*
 * Lets a tester dial an amount with two buttons and hands it to a delegate. Each step changes the
 * amount and then redraws it, so the text and the value that is sent agree.
 */
#include "devtools/progress_cheat_panel.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<ProgressCheatPanel> Registration;

}  // namespace

void ProgressCheatPanel::Configure(const Attributes& attributes) { _limit = attributes.GetInt("limit", _limit); }

void ProgressCheatPanel::OnAwake() {
  _plus->Clicked.Subscribe(this, [this] { Step(1); });
  _minus->Clicked.Subscribe(this, [this] { Step(-1); });
  _send->Clicked.Subscribe(this, [this] {
    // The delegate is held weakly, so it is locked for the call and a click after it has gone does
    // nothing. An amount of 0 is not sent.
    if (const auto delegate = _delegate.Lock(); delegate && _amount >= 1) delegate->IncreaseProgressCheat(_amount);
  });
}

void ProgressCheatPanel::SetDelegate(Weak<IProgressCheatPanelDelegate> delegate) {
  _delegate = std::move(delegate);
  _amount = 1;
  ShowAmount();
}

void ProgressCheatPanel::SetCurrentStep(int currentStep) {
  _step->SetTerm("Developer/current_step", std::to_string(currentStep));
}

void ProgressCheatPanel::Step(int by) {
  // Up runs 1 to the limit and round to 1; down can reach 0, below which it jumps to the limit.
  if (by > 0) {
    // With a limit of 30, plus leads from 30 to 1, while minus leads from 1 to 0 and then to 30.
    _amount = _amount >= _limit ? 1 : _amount + 1;
  } else {
    _amount = _amount < 1 ? _limit : _amount - 1;
  }
  ShowAmount();
}

void ProgressCheatPanel::ShowAmount() { _amountText->SetText(std::to_string(_amount)); }

}  // namespace Kelvo::Lumora::Devtools
