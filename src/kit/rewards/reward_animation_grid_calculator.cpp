/*
 * Lays items out by index alone: the row and column come from dividing by three, and the offsets
 * are taken from the middle, with y growing upwards.
 */
#include "kit/rewards/reward_animation_grid_calculator.h"

#include <algorithm>

namespace Kelvo::Lumora::Shop::RewardAnimationGridCalculator {

std::vector<Engine::Vec2> GetGridPositions(int count, const Spacing& spacing) {
  constexpr int ColumnMaxCount = 3;
  const int rowCount = (count + ColumnMaxCount - 1) / ColumnMaxCount;
  const float rowStep = spacing.rowGap.value_or(spacing.totalHeight / ColumnMaxCount);
  // The clamp keeps a count of 0 from dividing by zero.
  const float columnStep = spacing.columnGap.value_or(spacing.totalWidth / std::clamp(count, 1, ColumnMaxCount));
  std::vector<Engine::Vec2> positions;
  for (int i = 0; i < count; ++i) {
    const int row = i / ColumnMaxCount;
    const int countInRow = std::min(count - row * ColumnMaxCount, ColumnMaxCount);
    // Five items with the default spacing have x at -300, 0 and 300 in the upper row and -150 and
    // 150 in the lower, with the rows at y of about 167 and -167.
    positions.emplace_back((i % ColumnMaxCount - (countInRow - 1) / 2.f) * columnStep,
                           ((rowCount - 1) / 2.f - row) * rowStep);
  }
  return positions;
}

}  // namespace Kelvo::Lumora::Shop::RewardAnimationGridCalculator
