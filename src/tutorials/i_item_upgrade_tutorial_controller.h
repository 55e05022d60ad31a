#pragma once

namespace Kelvo::Lumora::Tutorials {

// What the town tells the hand that guides the first builds. Of the scene "Town", which also works without it.
class IItemUpgradeTutorialController {
 public:
  virtual ~IItemUpgradeTutorialController() = default;

  virtual void BuildButtonClicked() = 0;
  virtual void BackButtonClicked() = 0;
  // Before a step is paid for, and after one has been.
  virtual void TownItemUpgradeRequested() = 0;
  virtual void TownItemUpgraded() = 0;
  virtual void StopTutorial() = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
