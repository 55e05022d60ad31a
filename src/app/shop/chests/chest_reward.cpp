#include "app/shop/chests/chest_reward.h"

#include "app/shop/view/reward_animation_grid_calculator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Shop {
namespace {

// The grid, from the chest's mouth.
constexpr int RowLength = 3;
constexpr float RowGap = 270;
constexpr float RowTotalWidth = 840;
constexpr float CenterY = 560;
constexpr float ThirdRowLift = 100;

constexpr float InitialScale = 0.2f;
constexpr float DefaultScale = 1;
constexpr float LargeScale = 1.4f;
constexpr float MoveDelay = 0.05f;
constexpr float MoveDuration = 0.5f;
constexpr float ScaleDuration = 0.33f;
constexpr float SettleDuration = 0.2f;
constexpr float ExitDuration = 1.f / 3;

const ViewRegistration<ChestReward> Registration;

// Overshoots, then bobs into place.
void SpringOut(Node& slot, Vec2 target, float scale) {
  slot.SetLocalPosition({0, 0});
  Tweens::Sequence(slot)
      .Append(Tweens::LocalMove(slot, target, MoveDuration).SetEase(Ease::OutBack).SetDelay(MoveDelay))
      .Join(Tweens::Scale(slot, 1.04f * scale, ScaleDuration).From(InitialScale))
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
  const std::vector<Vec2> grid =
      RewardAnimationGridCalculator::GetGridPositions(count, {.rowGap = RowGap, .totalWidth = RowTotalWidth});
  const Vec2 center(0, count > 2 * RowLength ? CenterY + ThirdRowLift : CenterY);
  for (int i = 0; i < count; ++i) {
    _slots[i].SetActive(true);
    _slots[i].Configure(rewards[i], /*showText=*/true, /*showFormat=*/true);
    SpringOut(_slots[i].GetNode(), center + grid[i], count < RowLength ? LargeScale : DefaultScale);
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
