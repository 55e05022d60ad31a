#pragma once

#include "devtools/progress_cheat_panel.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Devtools {

// The journey's panel asks the progress panel's question and two more.
class IJourneyCheatPanelDelegate : public IProgressCheatPanelDelegate {
 public:
  virtual void ClearCache() = 0;
  virtual int GetRequiredPointBeforeGoldChest() = 0;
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
