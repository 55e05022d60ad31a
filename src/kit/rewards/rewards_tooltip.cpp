/*
 * Sizes the bubble from the number of rewards, places its existing cells in centred rows and moves
 * the parent's pivot to the arrow. The attributes set the limits and measures that `SetRewards`
 * works with. Cells are reused and switched on or off, not created.
 */
#include "kit/rewards/rewards_tooltip.h"

#include <algorithm>

#include "engine/scene/templates.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<RewardsTooltip> Registration;

}  // namespace

void RewardsTooltip::Configure(const Attributes& attributes) {
  _forceSingleRow = attributes.GetBool("single-row");
  _customMaxRowItemLimit = attributes.GetInt("row-limit");
  _minRowItemLimit = attributes.GetInt("min-row", _minRowItemLimit);
  _itemSize = attributes.GetVec2("item-size", _itemSize);
  _itemSpacing = attributes.GetVec2("item-spacing", _itemSpacing);
  _padding = attributes.GetVec2("item-padding", _padding);
}

// The children are flipped a second time, and -1 times -1 leaves them unmirrored. This sets the
// same scale as `SetScale`, so whichever is called last wins.
void RewardsTooltip::SetMirrored(bool isMirrored) {
  const Vec2 scale(isMirrored ? -1.f : 1.f, 1.f);
  GetNode().SetScale(scale);
  _rewardsArea->SetScale(scale);
  _textArea->SetScale(scale);
}

// Four rewards make two rows of two rather than three and one. A custom limit replaces this rule,
// but is raised to at least 2.
int RewardsTooltip::RowLength(int count) const {
  if (_customMaxRowItemLimit >= 1) return std::max(2, _customMaxRowItemLimit);
  return count == 4 ? 2 : 3;
}

void RewardsTooltip::SetRewards(const std::vector<Shop::RewardBaseModel>& rewards) {
  const int count = static_cast<int>(rewards.size());
  _minRowItemLimit = std::min(_minRowItemLimit, RowLength(count));
  // At least 1 even without rewards, because the row count and the cell positions divide by it.
  const int perRow = std::max(1, _forceSingleRow ? count : std::min(count, RowLength(count)));
  const Vec2 cells(std::max(perRow, _minRowItemLimit), std::max(0, count - 1) / perRow + 1);
  const Vec2 pitch = _itemSize + _itemSpacing;
  // What the node has beyond the rewards area is kept, and the grid's size is added. There is one
  // gap fewer than there are cells, hence the last subtraction: with the default measures, five
  // rewards take 3 by 2 cells, or 20 + 3 * 141 - 10 = 433 by 20 + 2 * 147 - 10 = 304.
  GetNode().SetSize(GetNode().Size() - _rewardsArea->Size() + 2.f * _padding + cells * pitch - _itemSpacing);

  // Read after the resize, since the cells are placed from the top left corner of the new area.
  // The last two of five rewards get the columns 0.5 and 1.5.
  const Rect area = _rewardsArea->LocalRect();
  int index = 0;
  for (const Ref<Node>& cell : _rewardsArea->Children()) {
    cell->SetActive(index < count);
    if (index >= count) continue;
    const int row = index / perRow;
    // A short row is centred.
    const float column = index % perRow + (cells.x - std::min(count - perRow * row, perRow)) / 2;
    const Vec2 fromTopLeft = _padding + pitch * Vec2(column, row) + _itemSize / 2.f;
    cell->SetLocalPosition({area.min.x + fromTopLeft.x, area.max.y - fromTopLeft.y});
    cell->Get<IRewardCell>().ShowReward(rewards[index++]);
  }

  // The offsets are taken before the pivot changes and put back afterwards, so that the new pivot
  // does not shift the rectangle.
  const Rect offsets = Parent().Offsets();
  Parent().SetPivot(_arrow->AnchorMin() + _arrow->AnchoredPosition() / Parent().Size());
  Parent().SetOffsets(offsets);
}

}  // namespace Kelvo::Lumora::Ui
