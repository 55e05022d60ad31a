#include "devtools/journey_cheat_panel.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<ProgressCheatPanel, JourneyCheatPanel> Registration;

}  // namespace

void ProgressCheatPanel::Configure(const Attributes& attributes) { _limit = attributes.GetInt("limit", _limit); }

void ProgressCheatPanel::OnAwake() {
  _plus->Clicked.Subscribe(this, [this] { Step(1); });
  _minus->Clicked.Subscribe(this, [this] { Step(-1); });
  _send->Clicked.Subscribe(this, [this] {
    if (const auto delegate = _delegate.Lock(); delegate && _amount >= 1) delegate->IncreaseProgressCheat(_amount);
  });
}

void ProgressCheatPanel::SetDelegate(Weak<IProgressCheatPanelDelegate> delegate) {
  _delegate = std::move(delegate);
  _amount = 1;
  ShowAmount();
}

void ProgressCheatPanel::SetCurrentStep(int currentStep) {
  _step->SetText(fmt::format("Current Step: {0}", currentStep));
}

void ProgressCheatPanel::Step(int by) {
  const int count = _limit + 1;
  _amount = ((_amount + by) % count + count) % count;
  ShowAmount();
}

void ProgressCheatPanel::ShowAmount() { _amountText->SetText(std::to_string(_amount)); }

void JourneyCheatPanel::OnAwake() {
  _clearCacheButton->Clicked.Subscribe(this, &JourneyCheatPanel::OnClearCacheButtonClicked);
  _gotoGoldChest->Clicked.Subscribe(this, &JourneyCheatPanel::GoToGoldChest);
  _toggle->Clicked.Subscribe(this, [this] { _panel->SetActive(!_panel->IsActive()); });
}

void JourneyCheatPanel::SetDelegate(Weak<IJourneyCheatPanelDelegate> delegate) {
  _panelDelegate = std::move(delegate);
  if (const auto locked = _panelDelegate.Lock()) {
    _progressCheatPanel->SetDelegate(Weak<IProgressCheatPanelDelegate>(locked.Get()));
  } else {
    _progressCheatPanel->SetDelegate(nullptr);
  }
}

void JourneyCheatPanel::OnClearCacheButtonClicked() {
  if (const auto delegate = _panelDelegate.Lock()) delegate->ClearCache();
}

void JourneyCheatPanel::GoToGoldChest() {
  if (const auto delegate = _panelDelegate.Lock())
    delegate->IncreaseProgressCheat(delegate->GetRequiredPointBeforeGoldChest());
}

}  // namespace Kelvo::Lumora::Devtools
