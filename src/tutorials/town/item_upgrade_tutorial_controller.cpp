/*
 * Turns the town's hand on and off and reports the builds made while it runs. One flag makes a
 * repeated start or stop do nothing, and keeps builds outside that span out of the reports.
 */
#include "tutorials/town/item_upgrade_tutorial_controller.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Tutorials {

void ItemUpgradeTutorialController::StartTutorial() {
  if (std::exchange(_isActive, true)) return;
  _pointer->StartTutorial();
  KelvoLogger::Info("[TownTutorialController] Tutorial started");
}

void ItemUpgradeTutorialController::StopTutorial() {
  if (!std::exchange(_isActive, false)) return;
  _pointer->StopTutorial();
  KelvoLogger::Info("[TownTutorialController] Tutorial stopped");
}

void ItemUpgradeTutorialController::TownItemUpgradeRequested() {
  // The hand goes on as long as some item can be built, even if it is not the one requested.
  if (!_isActive || CanUpgradeAnyItem()) return;
  _getHammersPopup->sendTutorialEvent = true;
  _analytics->SendTutorialBuildNotEnough();
  StopTutorial();
}

void ItemUpgradeTutorialController::TownItemUpgraded() {
  if (!_isActive) return;
  // Counts from 1 and is not set back by a stop, so a later start goes on from the last number.
  _analytics->SendTutorialBuild(++_upgradeCount);
  OnItemUpgraded.Raise();
  _pointer->ResetTimer();
  if (_town->IsCompleted()) StopTutorial();
}

}  // namespace Kelvo::Lumora::Tutorials
