/*
 * Passes the presses of the journey's panel on to a delegate that it holds weakly. Each press
 * locks the delegate anew, so one that has gone is simply not called.
 */
#include "devtools/journey_cheat_panel.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<JourneyCheatPanel> Registration;

}  // namespace

void JourneyCheatPanel::OnAwake() {
  _clearCacheButton->Clicked.Subscribe(this, &JourneyCheatPanel::OnClearCacheButtonClicked);
  _gotoGoldChest->Clicked.Subscribe(this, &JourneyCheatPanel::GoToGoldChest);
  _toggle->Clicked.Subscribe(this, [this] { _panel->SetActive(!_panel->IsActive()); });
}

// The progress panel inside gets the same delegate, seen through its base interface; an empty one
// clears both.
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

// The amount comes from the delegate and goes straight back to it as an increase.
void JourneyCheatPanel::GoToGoldChest() {
  if (const auto delegate = _panelDelegate.Lock())
    delegate->IncreaseProgressCheat(delegate->GetRequiredPointBeforeGoldChest());
}

}  // namespace Kelvo::Lumora::Devtools
