#pragma once

#include "meta/offers/view/i_choose_one_offer_popup.h"
#include "meta/offers/view/special_offer_popups.h"

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Offers {

// One pack of a choose-one offer: up to two rewards that are not boosters, one to a row, then the boosters, two to a
// row, and its buy button.
class ChooseOneOfferColumn final : public Component {
 public:
  using Component::Configure;
  void Configure(const Shop::PMPurchaseItem& purchaseItem, ChooseOneOfferIndex index);

  Event<ChooseOneOfferIndex> BuyButtonClicked;

 private:
  static constexpr int SingleRows = static_cast<int>(ChooseOneOfferModel::ColumnOtherRewards);
  static constexpr int BoostersPerRow = 2;

  void OnAwake() override;

  Child<HitArea> _buyButton{this, "Buy"};
  Children<Node> _rowList{this, "Rows"};
  Children<Shop::GenericRewardView> _rewardViews{this, "Rewards"};
  Child<Text> _priceText{this, "Buy/Label"};
  ChooseOneOfferIndex _index = ChooseOneOfferIndex::SmallColon;
};

// Three packs side by side, and a button that buys them all at the bundle's discount.
class ChooseOneOfferPopup final : public BaseSpecialOfferPopup, public IChooseOneOfferPopup {
 public:
  static constexpr std::size_t BundleIndex = 3;

  void ShowLoading() override { SetLoadingVisibility(true); }
  void HideLoading() override { SetLoadingVisibility(false); }

 protected:
  void OnAwake() override;
  void ConfigureOffer(const PMPopupOffer& offer) override;

 private:
  void BuyClicked(ChooseOneOfferIndex index);

  Child<HitArea> _buyAllButton{this, "BuyAll"};
  Child<Text> _priceText{this, "BuyAll/Label"};
  Child<Text> _discountText{this, "AllDiscount/Label"};
  Children<ChooseOneOfferColumn> _columns{this, "Columns"};
};

}  // namespace Kelvo::Lumora::Offers
