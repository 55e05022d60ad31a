#pragma once

#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Leaderboard {

// One picture of the single reward view, with its amount under it.
class LeaderboardRewardItem final : public Component {
 public:
  void Show(std::string amount);
  void Hide() { GetNode().SetActive(false); }
  Image& Icon() const { return *_icon; }
  Text& Amount() const { return *_amount; }

 private:
  Child<Image> _icon{this, "Icon"};
  Child<Text> _amount{this, "Amount"};
};

// One reward of a leaderboard row, coins, a booster or infinite lives, with the fade of a reward just collected and
// a scale-out. Other kinds show nothing. Its template is "LeaderboardSingleReward".
class LeaderboardSingleRewardView final : public Component {
 public:
  static constexpr int64_t LargestFullAmount = 999;
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float SettleSeconds = 1;
  static constexpr float FadedIconScale = 0.8f;
  static constexpr float HalfFadedAlpha = 0.5f;

  void SetData(const Shop::RewardBaseModel& reward) { SetReward(reward); }
  void SetReward(const Shop::RewardBaseModel& reward);
  const Shop::RewardBaseModel& Reward() const { return _reward; }
  // Hides the pictures that a reward of another kind may have left.
  void PrepareForReuse();
  // The picture dims, to nothing when `fullyFade`, the amount fades out and the picture dips and bounces back.
  // Ends after the bounce.
  Task<> PurchaseSuccessAnim(bool fullyFade = false);
  // Grows a little, then shrinks to nothing.
  Task<> ScaleOut();

 private:
  LeaderboardRewardItem* BoosterItem(BoosterType type) const;

  Inject<Terms> _terms{this};
  Child<LeaderboardRewardItem> _coinRewardItem{this, "Coin"};
  Child<LeaderboardRewardItem> _modRewardView{this, "Mod"};
  Child<LeaderboardRewardItem> _undoBoosterRewardView{this, "Undo"};
  Child<LeaderboardRewardItem> _shuffleBoosterRewardView{this, "Shuffle"};
  Child<LeaderboardRewardItem> _magicWandBoosterRewardView{this, "MagicWand"};
  Child<LeaderboardRewardItem> _tileReturnBoosterRewardView{this, "TileReturn"};
  Child<LeaderboardRewardItem> _extraSlotBoosterRewardView{this, "ExtraSlot"};
  Shop::RewardBaseModel _reward;
  Weak<LeaderboardRewardItem> _activeRewardView;
};

}  // namespace Kelvo::Lumora::Leaderboard
