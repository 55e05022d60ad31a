#pragma once

#include "analytics/tutorial_analytics.h"
#include "app/popups/i_popup_controllers.h"
#include "tutorials/i_item_upgrade_tutorial_controller.h"
#include "tutorials/town/town_tutorial_pointer.h"

namespace Kelvo::Lumora::Tutorials {

// Runs the town's hand, which stays after the tutorial until the hammers are spent, and reports the builds meanwhile.
class ItemUpgradeTutorialController final : public Object, public IItemUpgradeTutorialController {
 public:
  void StartTutorial();
  void StopTutorial() override;
  bool CanUpgradeAnyItem() const { return !_town->IsCompleted() && _town->CanBuildAnyItem(_player->Hammer()); }

  void BuildButtonClicked() override { _pointer->ResetTimer(); }
  void BackButtonClicked() override { _pointer->ResetTimer(); }
  void TownItemUpgradeRequested() override;
  void TownItemUpgraded() override;

  // Only while the hand runs.
  Event<> OnItemUpgraded;

 private:
  Inject<TownTutorialPointer> _pointer{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Town::TownModel> _town{this};
  Inject<Analytics::TutorialAnalytics> _analytics{this};
  Lazy<Popups::IGetHammersPopupController> _getHammersPopup{this};
  int _upgradeCount = 0;
  bool _isActive = false;
};

}  // namespace Kelvo::Lumora::Tutorials
