#pragma once

#include "app/shop/view/generic_reward_view.h"

namespace Kelvo::Lumora::Shop {

// The rewards above an open chest, in a grid. Its children are the slots; rewards beyond them are not shown.
class ChestReward final : public Component {
 public:
  void Show(const RewardList& rewards);
  // A card pack stays for `cardPackDelay`, until its own opening takes over.
  void Hide(float cardPackDelay);
  // On the screen, one for each reward. Those without a slot are in the chest.
  std::vector<Vec2> RewardPositions() const;

 private:
  int ShownCount() const { return std::min(_rewardCount, _slots.Count()); }

  Children<GenericRewardView> _slots{this};
  int _rewardCount = 0;
};

}  // namespace Kelvo::Lumora::Shop
