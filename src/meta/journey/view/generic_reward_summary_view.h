#pragma once

#include <vector>

#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Ui {
class TapToContinueView;
}
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Journey {

// Many rewards at once: a dimming overlay, the rewards popping up in rows of "Rows", the tap-to-continue prompt, and
// a tap that closes it all. Rewards beyond the last slot are not shown.
class GenericRewardSummaryView final : public Component {
 public:
  // Ends once the player has tapped and the summary has gone.
  Task<> Show(Shop::RewardList rewards);

 private:
  void OnAwake() override;
  Task<> HideTask();

  Child<Node> _parent{this, "Parent"};
  Child<Node> _overlay{this, "Parent/Overlay"};
  Child<Node> _rows{this, "Parent/Rows"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "Parent/TapToContinue"};
  Child<Button> _claim{this, "Parent/Claim"};
  Completion<> _claimed;
  // As the template lays the rows and their slots out.
  float _rowSpacing = 0;
  float _slotSpacing = 0;
  bool _isWaiting = false;
};

}  // namespace Kelvo::Lumora::Journey
