/*
 * Fills the shop's cells from purchase items and plays their entrance. SetItem must come before
 * Item on a purchase cell, whose pointer is null until then. A tap leaves through Clicked without
 * data, so the listener reads the item from the cell itself. The tooltip is handed a reward and a
 * position, and turns its bubble to point there.
 */
#include "app/shop/view/shop_cells.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/util/price_calculator.h"
#include "foundation/util/string_extensions.h"
#include "ui/widgets/formatters.h"

namespace Kelvo::Lumora::Shop {
namespace {

const ViewRegistration<ShopCoinCell, ShopRewardRow, ShopPackCell, ShopCardPackCell, ShopJourneyCell,
                       ShopCardPackTooltip>
    Registration;

constexpr float EntrySeconds = 0.3f;
constexpr float EntryScale = 0.7f;
constexpr float LoneBoostersScale = 1.33f;
constexpr float ArrowOffset = 85;

// The cards that a pack of each size deals.
int CardCountOf(CardPackType type) {
  if (type == CardPackType::Jumbo) return 8;
  if (type == CardPackType::Big) return 4;
  return 2;
}

}  // namespace

void ShopCell::OnAwake() {
  _button->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
}

void ShopCell::Animate(float delay) {
  // A cell may be animated again before its last entrance is over; two tweens would then pull at
  // the same scale and alpha.
  _growth.Kill();
  _fade.Kill();
  _growth = Tweens::Scale(*this, 1.f, EntrySeconds).From(EntryScale).SetEase(Ease::OutBack).SetDelay(delay);
  _fade = Tweens::Fade(GetNode(), 1, EntrySeconds).From(0.f).SetDelay(delay);
}

void ShopPurchaseItemCell::SetItem(std::shared_ptr<PMPurchaseItem> item) {
  _item = std::move(item);
  _priceText->SetText(_item->FullPrice());
  // Set both ways, as a cell can be filled again with an item that has no discount.
  _oldFigure->SetActive(_item->discountType != PMDiscountType::None);
  if (_item->discountType == PMDiscountType::Price) {
    _oldFigure->SetText(PriceCalculator::GetFullPriceStringFromDiscount(_item->product.price, _item->discountRate) +
                        " " + _item->product.currency);
  } else if (_item->discountType == PMDiscountType::Amount) {
    // The amount without the extra: a reward of 1200 with 200 extra gives an old figure of 1000.
    const PurchaseReward reward = _item->DefaultReward();
    _oldFigure->SetText(SFormat(reward.rawReward.amount - reward.ExtraAmount()));
  }
}

void ShopCoinCell::SetItem(std::shared_ptr<PMPurchaseItem> item) {
  // Grouped as the header groups them.
  _amount->SetText(
      item->rewards.empty() ? "" : Ui::RewardFormatUtil::GetAmountInFull(item->DefaultReward().rawReward.amount));
  // The base takes the item over by move, so this comes after the last read of it.
  ShopPurchaseItemCell::SetItem(std::move(item));
}

void ShopRewardRow::SetRewards(std::span<const RewardBaseModel> rewards) {
  SetActive(!rewards.empty());
  size_t index = 0;
  for (const auto& view : _views) {
    view->SetActive(index < rewards.size());
    // The index stops at the number of rewards: with two rewards and three views the third view
    // stays hidden. Rewards beyond the last view are not shown.
    if (index < rewards.size()) view->Configure(rewards[index++], true, false);
  }
}

void ShopPackCell::SetItem(std::shared_ptr<PMPurchaseItem> item) {
  // A translation under the product's id wins; without one the product's own title is used.
  _packName->SetText(ToEnLocaleUpper(_terms->Find("Shop/" + item->ProductId()).value_or(item->product.title)));

  RewardList boosters, others;
  for (const RewardBaseModel& reward : item->RawRewards()) {
    (reward.type == PMPurchaseItemType::Booster ? boosters : others).push_back(reward);
  }
  // Boosters split into two rows when there are at least two of them and at least two other
  // rewards. Five boosters beside two others give rows of 2 and 3; five beside a single other all
  // go to the upper row, and the lower one gets an empty span and hides itself.
  const bool isGrid = others.size() > 1 && boosters.size() > 1;
  const size_t upperCount = isGrid ? boosters.size() / 2 : boosters.size();
  _others->SetRewards(others);
  _upperBoosters->SetRewards(std::span(boosters).first(upperCount));
  _lowerBoosters->SetRewards(std::span(boosters).subspan(upperCount));
  _boostersBack->SetActive(!boosters.empty());
  // Boosters with nothing beside them are enlarged. The scale is also put back to 1, since the
  // cell may have shown such a pack before.
  _boosters->SetScale(others.empty() ? LoneBoostersScale : 1);
  ShopPurchaseItemCell::SetItem(std::move(item));
}

void ShopCardPackCell::SetItem(PMCardPackPurchaseItem item) {
  _item = std::move(item);
  _pack->Configure(_item.rewardModel, false, false);
  // Needs a reward that carries a card pack, as the pointer is followed without a check.
  const CardPackType type = _item.rewardModel.cardPack->packType;
  if (type == CardPackType::Classic) _background->SetSprite("card_blue");
  if (type == CardPackType::Big) _background->SetSprite("panel_purple");
  if (type == CardPackType::Jumbo) _background->SetSprite("panel_red");
  _shine->SetActive(type == CardPackType::Jumbo);
  _priceText->SetText(fmt::format("<sprite name=coin> {0}", _item.requiredCoin));
}

void ShopCardPackCell::OnAwake() {
  // This override replaces the base's, which must still run or the button "Buy" would no longer
  // raise Clicked.
  ShopCell::OnAwake();
  _infoButton->Clicked.Subscribe(this, [this] { InfoClicked.Raise(_infoButton->GetNode().WorldPosition()); });
}

void ShopCardPackTooltip::OnAwake() {
  _dismissButton->Clicked.Subscribe(this, [this] { Dismiss().RunSilent(); });
}

void ShopCardPackTooltip::ShowFor(const RewardBaseModel& pack, Vec2 position) {
  _icon->Configure(pack, false, false);
  _textHeader->SetTerm("Shop/cardPack_tooltip_header", CardCountOf(pack.cardPack->packType));

  // The bubble reaches towards the middle of the screen, so that no edge cuts it.
  const float width = GetNode().Size().x;
  // With a width of 400 and a position right of the centre, arrowX is 315 and the tip 0.7875, so
  // 315 of the width lies to the left of the arrow and 85 to the right. Left of the centre, or at
  // it, the two sides swap.
  const float arrowX = position.x > 0 ? width - ArrowOffset : ArrowOffset;
  const Vec2 tip(arrowX / width, 0);
  // Read before the pivot changes and written back after, so that the parent keeps its rectangle
  // while its pivot moves to the arrow.
  const Rect offsets = Parent().Offsets();
  Parent().SetPivot(tip);
  Parent().SetOffsets(offsets);
  _arrow->SetAnchors(tip, tip);
  // The arrow and the pivot share one point, which is what the next line puts at the given
  // position.
  GetNode().SetPivot(tip);
  GetNode().SetWorldPosition(position);
  Show({.autoDismiss = true});
}

}  // namespace Kelvo::Lumora::Shop
