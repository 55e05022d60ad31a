#pragma once

#include "kit/rewards/generic_reward_view.h"

namespace Kelvo::Lumora::Shop {

// How the rewards spring out of a chest, and the grid they land on, in the grid's own units.
struct ChestAnimationSettings {
  float rewardDelay = 0.05f;
  float initialMoveDuration = 0.5f;
  float initialScale = 0.2f;
  float rewardScaleDefault = 1;
  // For one or two rewards.
  float rewardScaleLarge = 1.4f;
  float rowGap = 270;
  float rowTotalWidth = 840;
  float defaultScreenCenterY = 560;
  // The chest's mouth.
  Vec2 rewardStartPos{0, 0};
};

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
  ChestAnimationSettings _animationSettings;
  int _rewardCount = 0;
};

}  // namespace Kelvo::Lumora::Shop
