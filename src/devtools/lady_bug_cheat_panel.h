#pragma once

#include <functional>

#include "devtools/progress_cheat_panel.h"

namespace Kelvo::Lumora::Devtools {

// The ladybug bar's testers' panel, folded behind a button at the bar's left end: the progress panel, whose points
// the bar takes as it takes a won level's bugs.
class LadyBugCheatPanel final : public Component, public IProgressCheatPanelDelegate {
 public:
  void SetIncrease(std::function<void(int)> increase, int currentStep);
  void IncreaseProgressCheat(int increaseAmount) override;

 private:
  void OnAwake() override;

  Child<ProgressCheatPanel> _progress{this, "Panel/Progress"};
  Child<Button> _toggle{this, "Toggle"};
  Child<Node> _panel{this, "Panel"};
  std::function<void(int)> _increase;
};

// Puts the panel into the bar `bar`; a sent amount goes to `increase`.
void AttachLadyBugCheatPanel(const Object& owner, Node& bar, int currentStep, std::function<void(int)> increase);

}  // namespace Kelvo::Lumora::Devtools
