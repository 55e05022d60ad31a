#pragma once

#include <memory>
#include <vector>

#include "engine/view.h"
#include "engine/widgets/layout.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/offers/view/i_special_offer_popup.h"
#include "ui/popups/popup.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
}
namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
struct PurchaseReward;
}  // namespace Kelvo::Lumora::Shop

namespace Kelvo::Lumora::Offers {

namespace SpecialOfferConstants {
inline constexpr char DiscountTextKey[] = "Offer/temp4_discount_text";
// The title of an offer that names none, or one without a term.
inline constexpr char FallBackHeaderTitleKey[] = "Offer/special_offer";
}  // namespace SpecialOfferConstants

// One reward of an offer: its picture and its amount.
class TemplateItem final : public Component {
 public:
  void SetModel(const Shop::PurchaseReward& reward, float textScale);

 private:
  Inject<Terms> _terms{this};
  Child<Image> _rewardSprite{this, "Icon"};
  Child<Text> _amountText{this, "Amount"};
};

// Rewards beyond the first few, in two rows of small items.
class BoosterContainer final : public Component {
 public:
  void InitAndReSize(const std::vector<Shop::PurchaseReward>& rewards);

 private:
  void Configure(const Attributes& attributes) override;
  float FillRow(Row* row, std::span<const Shop::PurchaseReward> rewards);

  Child<Row> _upperContainer{this, "Upper", Presence::Optional};
  Child<Row> _lowerContainer{this, "Lower", Presence::Optional};
  float _itemScaleFactor = 0.46f;
  float _marginBetweenItems = 0;
  float _textScaleFactor = 1.3f;
};

// The buy button of one package in a template that shows several.
class IPurchaseItemDelegate {
 public:
  virtual ~IPurchaseItemDelegate() = default;
  virtual void OnPurchaseButtonClicked(std::shared_ptr<Shop::PMPurchaseItem> item) = 0;
};

// One package of a template with several.
class TemplateItemContainerBase : public Component {
 public:
  virtual void SetDelegate(IPurchaseItemDelegate* delegate) { _delegate = delegate; }
  virtual void SetData(std::shared_ptr<Shop::PMPurchaseItem> item) { _item = std::move(item); }

 protected:
  void OnAwake() override;
  // Its price, and its discount badge where it has one.
  void ShowPrice(Shop::PMPurchaseItem& item);

  Inject<Terms> _terms{this};
  Child<HitArea> _purchaseButton{this, "Buy"};
  Child<Text> _price{this, "Buy/Label"};
  Child<Node> _discountParent{this, "Discount", Presence::Optional};
  Child<Text> _discountText{this, "Discount/Label", Presence::Optional};
  std::shared_ptr<Shop::PMPurchaseItem> _item;
  IPurchaseItemDelegate* _delegate = nullptr;
};

// The base of every offer popup: it counts down to the offer's end, closes through its delegate, and shows a spinner
// while a purchase runs.
class BaseSpecialOfferPopup : public Ui::Popup, public IBaseSpecialOfferPopup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  void SetDelegate(Weak<ISpecialOfferPopupDelegate> delegate) override { _delegate = std::move(delegate); }
  void SetLoadingVisibility(bool isVisible) override;

 protected:
  void OnAwake() override;
  virtual void ConfigureOffer(const PMPopupOffer& offer) = 0;
  void ConfigureTimer(const PMPopupOffer& offer);
  void ConfigureHeader(const PMPopupOffer& offer);
  void Purchase(std::shared_ptr<Shop::PMPurchaseItem> item);
  // Hands each container its package, while both last.
  void FillContainers(const PMPopupOffer& offer, const std::vector<TemplateItemContainerBase*>& containers,
                      IPurchaseItemDelegate& delegate);
  const Weak<ISpecialOfferPopupDelegate>& Delegate() const { return _delegate; }
  // Null when the template has no countdown.
  MainScene::CountdownTimer* Timer() const { return _timer.Get(); }

  Inject<Terms> _terms{this};

 private:
  Child<HitArea> _dismissButton{this, "Close", Presence::Optional};
  Child<MainScene::CountdownTimer> _timer{this, "Timer", Presence::Optional};
  Child<Ui::LoadingCircleView> _loadingView{this, "Loading", Presence::Optional};
  Child<Text> _headerText{this, "Header", Presence::Optional};
  Weak<ISpecialOfferPopupDelegate> _delegate;
  // Held while the popup shows, though a new catalogue replaces it.
  std::shared_ptr<const PMPopupOffer> _offer;
};

// One package: its rewards in a row, the rest in a booster block.
class OfferPopupTemplate1 final : public BaseSpecialOfferPopup {
 protected:
  void OnAwake() override;
  void ConfigureOffer(const PMPopupOffer& offer) override;

 private:
  static constexpr int BoosterContainerEnableLimit = 5;
  static constexpr int SingleItemCountWithBoosterContainer = 2;

  static constexpr float EmptyRewardsWidth = 840;
  static constexpr Vec2 RewardsPosition{0, 4.5f};
  // With one or two elements the frame around them is three of the last one wide.
  static constexpr int NarrowFrameElementLimit = 2;
  static constexpr float NarrowFrameWidthInElements = 3;

  Child<Node> _mainRewardContainer{this, "MainRewards"};
  Child<Row> _rewardsInnerContainer{this, "MainRewards/Rewards"};
  Child<HitArea> _purchaseButton{this, "Buy"};
  Child<Text> _price{this, "Buy/Label"};
  Child<Node> _discountParent{this, "Discount"};
  Child<Text> _discountText{this, "Discount/Label"};
  std::shared_ptr<Shop::PMPurchaseItem> _purchaseItem;
};

// Two rewards side by side; the second only when it has exactly two.
class Temp2RewardComboView final : public Component {
 public:
  void SetRewards(std::span<const Shop::PurchaseReward> rewards, float scale, float textScale);

 private:
  void OnAwake() override;

  Child<TemplateItem> _item1{this, "Item1"};
  Child<TemplateItem> _item2{this, "Item2"};
};

// A package of template 2: up to three pairs of rewards, or one pair and a booster block.
class Temp2GridView final : public TemplateItemContainerBase {
 public:
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item) override;

 private:
  static constexpr int BoosterContainerEnableLimit = 7;

  Child<Temp2RewardComboView> _combo1{this, "Combo1"};
  Child<Temp2RewardComboView> _combo2{this, "Combo2"};
  Child<Temp2RewardComboView> _combo3{this, "Combo3"};
  Child<BoosterContainer> _boosterContainer{this, "Boosters"};
  Child<Layout> _verticalLayoutGroup{this, "Grid"};
};

// A package of template 3: a bonus of coins and how much more it gives.
class Temp3Row final : public TemplateItemContainerBase {
 public:
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item) override;

 private:
  Child<Text> _amountText{this, "Amount"};
  Child<Text> _extraAmountText{this, "Extra"};
  Child<Text> _morePercentageText{this, "More"};
};

// A package of templates 5 and 6: its rewards in fixed slots.
class OfferSlotsContainer final : public TemplateItemContainerBase {
 public:
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item) override;
  // Rows of template 6 move right together when any of them has a discount badge.
  void SetPosition(bool useDiscountedPosition);

 private:
  void Configure(const Attributes& attributes) override;

  Children<TemplateItem> _items{this, "Items/Slots"};
  Child<Node> _bottomHorizontalParent{this, "Bottom", Presence::Optional};
  Child<Node> _containerParent{this, "Items"};
  Child<Layout> _horizontalLayout{this, "Items/Slots"};
  float _twoItemSpacing = 0;
  float _discountLeftPadding = 0;
  float _normalLeftPadding = 0;
  float _itemsDiscountLeftPadding = 0;
  float _itemsNormalLeftPadding = 0;
};

// Templates 2, 3, 5 and 6: a container for each package.
class OfferPopupMultiItemTemplate final : public BaseSpecialOfferPopup, public IPurchaseItemDelegate {
 public:
  void OnPurchaseButtonClicked(std::shared_ptr<Shop::PMPurchaseItem> item) override { Purchase(std::move(item)); }

 protected:
  void ConfigureOffer(const PMPopupOffer& offer) override;

 private:
  void Configure(const Attributes& attributes) override;

  Children<TemplateItemContainerBase> _rows{this, "Rows"};
  // Template 6 aligns its rows by their discounts.
  bool _alignsByDiscount = false;
};

}  // namespace Kelvo::Lumora::Offers
