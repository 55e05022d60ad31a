/*
 * Lays rewards out in a grid above the chest, springs them out, tells where they are and takes
 * them away again. The container chooses place and size, while each item runs its own sequence.
 * Show stores the number of rewards, and Hide and RewardPositions work from that number, so both
 * refer to the latest Show.
 */
#include "app/shop/chests/chest_reward.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/reward_animation_grid_calculator.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr int RowLength = 3;
constexpr float ThirdRowLift = 100;
constexpr float ExitDuration = 1.f / 3;

const ViewRegistration<ChestRewardItem, ChestReward> Registration;

}  // namespace

void ChestRewardItem::SetReward(const RewardBaseModel& reward, const ChestAnimationSettings& settings) {
  _reward = reward;
  _animationSettings = settings;
  _rewardView->Configure(reward, /*showText=*/true, /*showFormat=*/true);
  GetNode().SetActive(false);
}

// With the default settings a large item aims for a scale of 1.4: it grows to 1.04 * 1.4 = 1.456,
// drops to 0.96 * 1.4 = 1.344 and ends at 1.4. Meanwhile its y offset from the target goes through
// 0, -14 and 4 back to 0.
Tween ChestRewardItem::PlayShowAnim(Vec2 targetPosition, bool largeScale) {
  // A sequence left from an earlier show would go on moving and scaling the same node.
  KillAnimations();
  Node& node = GetNode();
  node.SetActive(true);
  node.SetLocalPosition(_animationSettings.rewardStartPos);
  node.SetScale(0);
  const float scale = largeScale ? _animationSettings.rewardScaleLarge : _animationSettings.rewardScaleDefault;
  // Overshoots, then bobs into place.
  _sequence = Tweens::Sequence(node)
                  .Append(Tweens::LocalMove(node, targetPosition, _animationSettings.initialMoveDuration)
                              .SetEase(Ease::OutBack)
                              .SetDelay(_animationSettings.rewardDelay))
                  .Join(Tweens::Scale(node, 1.04f * scale, ScaleDuration).From(_animationSettings.initialScale))
                  .Append(Tweens::LocalMove(node, targetPosition + Vec2{0, -14}, SettleDuration))
                  .Join(Tweens::Scale(node, 0.96f * scale, ScaleDuration))
                  .Append(Tweens::LocalMove(node, targetPosition + Vec2{0, 4}, SettleDuration))
                  .Join(Tweens::Scale(node, scale, ScaleDuration))
                  .Append(Tweens::LocalMove(node, targetPosition, SettleDuration));
  return _sequence;
}

Tween ChestRewardItem::PlayExitAnim(float duration, float to, float delay) {
  return Tweens::Scale(GetNode(), to, duration).SetDelay(delay);
}

void ChestRewardItem::KillAnimations() { _sequence.Kill(); }

Vec2 ChestRewardItem::GetParticlePosition() const {
  const Node* shown = _rewardView->GetActiveRewardTransform();
  return shown ? shown->WorldPosition() : Vec2{};
}

void ChestReward::Show(const RewardList& rewards) {
  // The full number, not just those with an item, because RewardPositions answers for every
  // reward.
  _rewardCount = static_cast<int>(rewards.size());
  const int count = ShownCount();
  const ChestAnimationSettings& settings = _animationSettings;
  const std::vector<Vec2> grid = RewardAnimationGridCalculator::GetGridPositions(
      count, {.rowGap = settings.rowGap, .totalWidth = settings.rowTotalWidth});
  const float centerY = settings.defaultScreenCenterY;
  // More than two rows raise the centre: six rewards stay at 560 by default, seven move to 660.
  const Vec2 center(0, count > 2 * RowLength ? centerY + ThirdRowLift : centerY);
  for (int i = 0; i < count; ++i) {
    _items[i].SetReward(rewards[i], settings);
    _items[i].PlayShowAnim(center + grid[i], /*largeScale=*/count < RowLength);
  }
}

void ChestReward::Hide(float cardPackDelay) {
  for (int i = 0; i < ShownCount(); ++i) {
    ChestRewardItem& item = _items[i];
    // For a card the sequence is a bare wait, which leaves the item at its size until it is
    // switched off. Both branches yield a tween, so one completion handler serves them.
    const Tween exit = item.GetRewardType() == PMPurchaseItemType::Card
                           ? Tweens::Sequence(item).AppendInterval(cardPackDelay)
                           : item.PlayExitAnim(ExitDuration, 0, 0);
    // Refers to the element in _items and not to a local of the loop, so it still holds when the
    // tween ends.
    exit.OnComplete([&item] { item.SetActive(false); });
  }
}

std::vector<Vec2> ChestReward::RewardPositions() const {
  // Every entry starts at the container's own position. With nine items and ten rewards, the loop
  // replaces the first nine and the tenth keeps it.
  std::vector<Vec2> positions(_rewardCount, GetNode().WorldPosition());
  for (int i = 0; i < ShownCount(); ++i) positions[i] = _items[i].GetNode().WorldPosition();
  return positions;
}

}  // namespace Kelvo::Lumora::Shop
