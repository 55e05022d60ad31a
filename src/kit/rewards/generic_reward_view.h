#pragma once

#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"
#include "kit/rewards/rewards_tooltip.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Shop {

// The picture of a booster; empty for none of the five.
std::string_view BoosterSprite(BoosterType type);

// A reward as words of a sentence: its picture inline before its amount, the two kept on one line, as in
// "<sprite name=coin> 300". Empty for a reward that shows nothing.
std::string InlineRewardText(const RewardBaseModel& reward, Terms& terms);

// The picture and amount of one reward of any kind. Its template is "GenericReward".
//
// Attribute: glow (shines from the start).
class GenericRewardView : public Component, public Ui::IRewardCell {
 public:
  // Lives and avatars show nothing. `showFormat` abbreviates coins; other amounts always are.
  void Configure(const RewardBaseModel& reward, bool showText, bool showFormat);
  void ShowReward(const RewardBaseModel& reward) override { Configure(reward, /*showText=*/true, /*showFormat=*/true); }
  const RewardBaseModel& Reward() const { return _reward; }
  bool IsCardReward() const { return _reward.type == PMPurchaseItemType::Card; }
  virtual void HideAllRewards() { _item->SetActive(false); }
  // Card packs have no such fade.
  void FadeInGlow(float duration, float delay);

  // Null while nothing is shown.
  Text* GetActiveRewardText() const { return _item->IsActiveSelf() ? _amount.Get() : nullptr; }
  Image* GetActiveRewardIcon() const { return _item->IsActiveSelf() ? _icon.Get() : nullptr; }
  Node* GetActiveRewardTransform() const { return _item->IsActiveSelf() ? _item.Get() : nullptr; }
  void SetScale(Vec2 scale) { _item->SetScale(scale); }

 protected:
  void Configure(const Attributes& attributes) override { _glow->SetActive(attributes.GetBool("glow")); }
  void OnAwake() override;

 private:
  // A duration is told in words of the player's language.
  void ShowDuration();

  Inject<Terms> _terms{this};
  Child<Node> _item{this, "Item"};
  Child<Image> _glow{this, "Glow"};
  Child<Image> _icon{this, "Icon"};
  Child<Text> _amount{this, "Amount"};
  RewardBaseModel _reward;
};

}  // namespace Kelvo::Lumora::Shop
