/*
 * Puts a foldable progress panel on a bar and turns its requests into calls of a function given by
 * the owner. The panel makes itself the progress panel's delegate, so a request comes back to
 * IncreaseProgressCheat here.
 */
#include "devtools/lady_bug_cheat_panel.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<LadyBugCheatPanel> Registration;

}  // namespace

void LadyBugCheatPanel::OnAwake() {
  _toggle->Clicked.Subscribe(this, [this] { _panel->SetActive(!_panel->IsActive()); });
}

void LadyBugCheatPanel::SetIncrease(std::function<void(int)> increase, int currentStep) {
  _increase = std::move(increase);
  _progress->SetDelegate(Weak<IProgressCheatPanelDelegate>(this));
  _progress->SetCurrentStep(currentStep);
}

// Folds the panel first, so it is out of the way when the function runs; with no function set,
// nothing more happens.
void LadyBugCheatPanel::IncreaseProgressCheat(int increaseAmount) {
  _panel->SetActive(false);
  if (_increase) _increase(increaseAmount);
}

void AttachLadyBugCheatPanel(const Object& owner, Node& bar, int currentStep, std::function<void(int)> increase) {
  Instantiate<LadyBugCheatPanel>(owner, "LadyBugCheatPanel", bar)->SetIncrease(std::move(increase), currentStep);
}

}  // namespace Kelvo::Lumora::Devtools
