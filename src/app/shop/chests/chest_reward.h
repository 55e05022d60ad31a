#pragma once

#include "engine/motion/tween.h"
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

// One reward coming out of an open chest: it springs from the chest's mouth to its place, overshoots and bobs there,
// and shrinks away when the rewards leave. For a "GenericReward" node.
class ChestRewardItem final : public Component {
 public:
  // Hidden until it is shown.
  void SetReward(const RewardBaseModel& reward, const ChestAnimationSettings& settings);
  // From the chest's mouth to `targetPosition`, in its parent's units; larger when few rewards come out.
  Tween PlayShowAnim(Vec2 targetPosition, bool largeScale);
  Tween PlayExitAnim(float duration, float to, float delay);
  void KillAnimations();
  // Where the reward's particles start; the origin while it shows nothing.
  Vec2 GetParticlePosition() const;
  PMPurchaseItemType GetRewardType() const { return _reward.type; }
  const GenericRewardView& RewardView() const { return *_rewardView; }

 private:
  static constexpr float ScaleDuration = 0.33f;
  static constexpr float SettleDuration = 0.2f;

  Child<GenericRewardView> _rewardView{this};
  ChestAnimationSettings _animationSettings;
  RewardBaseModel _reward;
  Tween _sequence;
};

// The rewards above an open chest, in a grid. Its children are the items; rewards beyond them are not shown.
class ChestReward final : public Component {
 public:
  void Show(const RewardList& rewards);
  // A card pack stays for `cardPackDelay`, until its own opening takes over.
  void Hide(float cardPackDelay);
  // On the screen, one for each reward. Those without an item are in the chest.
  std::vector<Vec2> RewardPositions() const;

 private:
  int ShownCount() const { return std::min(_rewardCount, _items.Count()); }

  Children<ChestRewardItem> _items{this};
  ChestAnimationSettings _animationSettings;
  int _rewardCount = 0;
};

}  // namespace Kelvo::Lumora::Shop
