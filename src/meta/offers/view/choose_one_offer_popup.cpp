/*
 * Lays out an offer whose last item is the bundle of the others: the packs go to the columns, the
 * bundle to the labels of the buy-all button. Each column raises its own index on a tap, and the
 * popup passes it, like a tap on the buy-all button, through `BuyClicked` to the delegate.
 */
#include "meta/offers/view/choose_one_offer_popup.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<ChooseOneOfferColumn, ChooseOneOfferPopup> Registration;

constexpr char DiscountInfoKey[] = "Popup/avatar_offer_discount_info";

}  // namespace

void ChooseOneOfferColumn::OnAwake() {
  _buyButton->Clicked.Subscribe(this, [this] { BuyButtonClicked.Raise(_index); });
}

void ChooseOneOfferColumn::Configure(const Shop::PMPurchaseItem& purchaseItem, ChooseOneOfferIndex index) {
  _index = index;
  _priceText->SetText(purchaseItem.FullPrice());
  // The pointers lead into `purchaseItem` and serve only within this call.
  std::vector<const Shop::RewardBaseModel*> others, boosters;
  for (const Shop::PurchaseReward& reward : purchaseItem.rewards) {
    (reward.rawReward.type == Shop::PMPurchaseItemType::Booster ? boosters : others).push_back(&reward.rawReward);
  }
  // The asset starts with every view and row hidden; what is not filled stays so.
  for (std::size_t i = 0; i < others.size() && std::cmp_less(i, SingleRows) && std::cmp_less(i, _rewardViews.Count());
       ++i) {
    _rewardViews[i].Configure(*others[i], /*showText=*/true, /*showFormat=*/true);
    _rewardViews[i].GetNode().SetActive(true);
    if (std::cmp_less(i, _rowList.Count())) _rowList[i].SetActive(true);
  }
  for (std::size_t j = 0; j < boosters.size(); ++j) {
    const std::size_t view = j + SingleRows;
    // Boosters start after the single rows in both lists. With `SingleRows` at 2, the fourth
    // booster (j = 3) takes view 5 and row 3 / 2 + 2 = 3.
    const std::size_t row = j / BoostersPerRow + SingleRows;
    // View and row numbers never fall as j grows, so once one does not fit, no later one does.
    if (std::cmp_greater_equal(view, _rewardViews.Count()) || std::cmp_greater_equal(row, _rowList.Count())) break;
    _rewardViews[view].Configure(*boosters[j], /*showText=*/true, /*showFormat=*/true);
    _rewardViews[view].GetNode().SetActive(true);
    _rowList[row].SetActive(true);
  }
}

void ChooseOneOfferPopup::OnAwake() {
  BaseSpecialOfferPopup::OnAwake();
  OnTap(*_buyAllButton, [this] { BuyClicked(ChooseOneOfferIndex::BuyAll); });
  for (const Ref<ChooseOneOfferColumn>& column : _columns) {
    column->BuyButtonClicked.Subscribe(this, [this](ChooseOneOfferIndex index) { BuyClicked(index); });
  }
  if (MainScene::CountdownTimer* timer = Timer()) {
    timer->OnCompleted.Subscribe(this, [this] {
      // Does not ask `TakesInput`, as a tap does: the offer can end while the popup is blocked.
      if (const auto delegate = Delegate().Lock().As<IChooseOneOfferPopupDelegate>()) delegate->OnPopupTimerCompleted();
    });
  }
}

void ChooseOneOfferPopup::BuyClicked(ChooseOneOfferIndex index) {
  if (!TakesInput()) return;
  if (const auto delegate = Delegate().Lock().As<IChooseOneOfferPopupDelegate>()) delegate->OnBuyButtonClicked(index);
}

void ChooseOneOfferPopup::ConfigureOffer(const PMPopupOffer& offer) {
  if (!dynamic_cast<const ChooseOneOfferModel*>(&offer) || offer.items.empty()) return;
  ConfigureHeader(offer);
  ConfigureTimer(offer);
  // Stops one short of the end: of four items, 0 to 2 fill columns and 3 is the bundle. The cast
  // needs `ChooseOneOfferIndex` to number the packs from 0 in the order of the items.
  for (std::size_t index = 0; index + 1 < offer.items.size() && std::cmp_less(index, _columns.Count()); ++index) {
    _columns[index].Configure(*offer.items[index], static_cast<ChooseOneOfferIndex>(index));
  }
  // With fewer than four items there is no bundle, and the buy-all labels keep their text.
  if (offer.items.size() <= BundleIndex) return;
  const Shop::PMPurchaseItem& bundle = *offer.items[BundleIndex];
  // Without the term the bare discount number shows. The term is parsed at run time, so it must be
  // a valid fmt format.
  const std::string format = _terms->Find(DiscountInfoKey).value_or("{0}");
  _discountText->SetText(fmt::format(fmt::runtime(format), bundle.discountRate));
  _priceText->SetText(bundle.FullPrice());
}

}  // namespace Kelvo::Lumora::Offers
