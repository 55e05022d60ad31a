#pragma once

#include <vector>

#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Shop {
struct RewardBaseModel;
}

namespace Kelvo::Lumora::Ui {

// What a cell of a `RewardsTooltip` implements.
struct IRewardCell {
  virtual ~IRewardCell() = default;
  virtual void ShowReward(const Shop::RewardBaseModel& reward) = 0;
};

// A bubble that fits itself around a grid of rewards. Its cells are the children of "Rewards", and it grows out of
// "Arrow".
//
// Attributes: single-row, row-limit, min-row, item-size, item-spacing, item-padding.
class RewardsTooltip final : public SimpleTextTooltip {
 public:
  // Rewards beyond the number of cells are not shown.
  void SetRewards(const std::vector<Shop::RewardBaseModel>& rewards);
  void SetScale(float scale) { GetNode().SetScale(scale); }
  // Mirrored about its pivot, so that a bubble laid out to one side of its arrow opens to the other; the rewards and
  // text inside still read from left to right.
  void SetMirrored(bool isMirrored);

 private:
  void Configure(const Attributes& attributes) override;
  int RowLength(int count) const;

  Child<Node> _rewardsArea{this, "Rewards"};
  Child<Node> _arrow{this, "Arrow"};
  Child<Node> _textArea{this, "Text"};
  Vec2 _itemSize{131, 137};
  Vec2 _itemSpacing{10, 10};
  Vec2 _padding{10, 10};
  int _minRowItemLimit = 2;
  int _customMaxRowItemLimit = 0;
  bool _forceSingleRow = false;
};

}  // namespace Kelvo::Lumora::Ui
