#pragma once

#include "app/shop/model/pm_purchase_model.h"
#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "ui/widgets/text_effects.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Shop {

// One offer of the shop, with its button "Buy".
class ShopCell : public Component {
 public:
  // Grows and fades in.
  void Animate(float delay);

  Event<> Clicked;

 protected:
  void OnAwake() override;

  Child<Text> _priceText{this, "Buy/Label"};

 private:
  Child<Button> _button{this, "Buy"};
  Tween _fade;
  Tween _growth;
};

// An offer for money, with the price or the amount that it had before its discount.
class ShopPurchaseItemCell : public ShopCell {
 public:
  virtual void SetItem(std::shared_ptr<PMPurchaseItem> item);
  const PMPurchaseItem& Item() const { return *_item; }

 private:
  Child<Ui::RedLineTextView> _oldFigure{this, "OldFigure"};
  std::shared_ptr<PMPurchaseItem> _item;
};

class ShopCoinCell final : public ShopPurchaseItemCell {
 public:
  void SetItem(std::shared_ptr<PMPurchaseItem> item) override;

 private:
  Child<Text> _amount{this, "Amount"};
};

// Shows as many rewards as it has views.
class ShopRewardRow final : public Component {
 public:
  void SetRewards(std::span<const RewardBaseModel> rewards);

 private:
  Children<GenericRewardView> _views{this};
};

class ShopPackCell final : public ShopPurchaseItemCell {
 public:
  void SetItem(std::shared_ptr<PMPurchaseItem> item) override;

 private:
  Inject<Terms> _terms{this};
  Child<Text> _packName{this, "PackName"};
  Child<ShopRewardRow> _others{this, "Others"};
  Child<Node> _boostersBack{this, "BoostersBack"};
  Child<Node> _boosters{this, "Boosters"};
  Child<ShopRewardRow> _upperBoosters{this, "UpperBoosters"};
  Child<ShopRewardRow> _lowerBoosters{this, "LowerBoosters"};
};

class ShopCardPackCell final : public ShopCell {
 public:
  void SetItem(PMCardPackPurchaseItem item);
  const PMCardPackPurchaseItem& Item() const { return _item; }

  // With the place of the info button.
  Event<Vec2> InfoClicked;

 private:
  void OnAwake() override;

  Child<Image> _background{this, "Background"};
  Child<Node> _shine{this, "Shine"};
  Child<Button> _infoButton{this, "Info"};
  Child<GenericRewardView> _pack{this, "Pack"};
  PMCardPackPurchaseItem _item;
};

// Offers the season's pass. Its template comes with the season.
class ShopJourneyCell final : public ShopCell {};

// Tells how many cards a pack holds, and closes at the next tap anywhere.
class ShopCardPackTooltip final : public Ui::BaseTooltip {
 public:
  void ShowFor(const RewardBaseModel& pack, Vec2 position);

 private:
  void OnAwake() override;

  Child<Text> _textHeader{this, "Header"};
  Child<GenericRewardView> _icon{this, "Icon"};
  Child<Node> _arrow{this, "Arrow"};
  Child<Button> _dismissButton{this, "DismissTooltip"};
};

}  // namespace Kelvo::Lumora::Shop
