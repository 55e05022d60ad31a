#include "app/shop/chests/chest_reward.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/reward_animation_grid_calculator.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr int RowLength = 3;
constexpr float ThirdRowLift = 100;
constexpr float ScaleDuration = 0.33f;
constexpr float SettleDuration = 0.2f;
constexpr float ExitDuration = 1.f / 3;

const ViewRegistration<ChestReward> Registration;

// Overshoots, then bobs into place.
void SpringOut(Node& slot, Vec2 target, float scale, const ChestAnimationSettings& settings) {
  slot.SetLocalPosition(settings.rewardStartPos);
  Tweens::Sequence(slot)
      .Append(Tweens::LocalMove(slot, target, settings.initialMoveDuration)
                  .SetEase(Ease::OutBack)
                  .SetDelay(settings.rewardDelay))
      .Join(Tweens::Scale(slot, 1.04f * scale, ScaleDuration).From(settings.initialScale))
      .Append(Tweens::LocalMoveY(slot, target.y - 14, SettleDuration))
      .Join(Tweens::Scale(slot, 0.96f * scale, ScaleDuration))
      .Append(Tweens::LocalMoveY(slot, target.y + 4, SettleDuration))
      .Join(Tweens::Scale(slot, scale, ScaleDuration))
      .Append(Tweens::LocalMoveY(slot, target.y, SettleDuration));
}

}  // namespace

void ChestReward::Show(const RewardList& rewards) {
  _rewardCount = static_cast<int>(rewards.size());
  const int count = ShownCount();
  const ChestAnimationSettings& settings = _animationSettings;
  const std::vector<Vec2> grid = RewardAnimationGridCalculator::GetGridPositions(
      count, {.rowGap = settings.rowGap, .totalWidth = settings.rowTotalWidth});
  const float centerY = settings.defaultScreenCenterY;
  const Vec2 center(0, count > 2 * RowLength ? centerY + ThirdRowLift : centerY);
  for (int i = 0; i < count; ++i) {
    _slots[i].SetActive(true);
    _slots[i].Configure(rewards[i], /*showText=*/true, /*showFormat=*/true);
    const float scale = count < RowLength ? settings.rewardScaleLarge : settings.rewardScaleDefault;
    SpringOut(_slots[i].GetNode(), center + grid[i], scale, settings);
  }
}

void ChestReward::Hide(float cardPackDelay) {
  for (int i = 0; i < ShownCount(); ++i) {
    GenericRewardView& slot = _slots[i];
    const Tween exit = slot.IsCardReward() ? Tweens::Sequence(slot).AppendInterval(cardPackDelay)
                                           : Tweens::Scale(slot, 0, ExitDuration);
    exit.OnComplete([&slot] { slot.SetActive(false); });
  }
}

std::vector<Vec2> ChestReward::RewardPositions() const {
  std::vector<Vec2> positions(_rewardCount, GetNode().WorldPosition());
  for (int i = 0; i < ShownCount(); ++i) positions[i] = _slots[i].GetNode().WorldPosition();
  return positions;
}

}  // namespace Kelvo::Lumora::Shop
