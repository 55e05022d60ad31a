/*
 * Builds the offer popups, from a single reward up to the whole window. BaseSpecialOfferPopup
 * keeps the offer and calls ConfigureOffer, where one template lays out the first package itself
 * and the other hands each package to a row. Rewards become pictures and amounts in
 * TemplateItem::SetModel, except in Temp3Row, which writes its amounts as plain text. A tap on a
 * row's buy button reaches the popup as the row's delegate, and goes on through Purchase to the
 * popup's own weakly held delegate.
 */
#include "meta/offers/view/special_offer_popups.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/widgets/layout.h"
#include "foundation/util/string_extensions.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/widgets/formatters.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<TemplateItem, BoosterContainer, OfferPopupTemplate1, Temp2RewardComboView, Temp2GridView,
                       Temp3Row, OfferSlotsContainer, OfferPopupMultiItemTemplate>
    Registration;

constexpr char TemplateItemKey[] = "OfferTemplateItem";
constexpr char BoosterContainerKey[] = "OfferBoosterContainer";
constexpr int64_t LargestFullAmount = 999;

// An empty name stands for a pack without a picture, and SetModel answers it by hiding the image.
std::string_view PackSprite(Shop::CardPackType type) {
  switch (type) {
    case Shop::CardPackType::Classic:
      return "card_pack_classic";
    case Shop::CardPackType::Big:
      return "card_pack_big";
    case Shop::CardPackType::Jumbo:
      return "card_pack_jumbo";
    default:
      return {};
  }
}

// The lambda takes an unsigned char because std::tolower is undefined for most negative values,
// which a plain char outside ASCII can be. The text is taken by value, so the caller's string is
// unchanged.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The badge's text, with the rate in place of its first placeholder.
std::string DiscountText(Terms& terms, int rate) {
  // Without the term the badge shows the bare rate, so 30 gives "30".
  const std::string format = terms.Find(SpecialOfferConstants::DiscountTextKey).value_or("{0}");
  return fmt::format(fmt::runtime(format), rate);
}

void ShowItemPrice(Terms& terms, const Shop::PMPurchaseItem& item, Text& price, Node* discountParent,
                   Text* discountText) {
  // The parent hides the whole badge, so the text below can be written whether or not there is a
  // discount.
  if (discountParent) discountParent->SetActive(item.discountType != Shop::PMDiscountType::None);
  price.SetText(item.FullPrice());
  if (discountText) discountText->SetText(DiscountText(terms, item.discountRate));
}

}  // namespace

// Turns its node on itself. Temp2RewardComboView and OfferSlotsContainer rely on this: they hide
// their items first, and those that get no reward stay hidden.
void TemplateItem::SetModel(const Shop::PurchaseReward& reward, float textScale) {
  GetNode().SetActive(true);
  const Shop::RewardBaseModel& model = reward.rawReward;
  std::string_view sprite;
  std::string amount;
  switch (model.type) {
    case Shop::PMPurchaseItemType::Coin:
      sprite = "coin";
      amount = Upper(Ui::RewardFormatUtil::GetAmountFormatted(model.amount, LargestFullAmount));
      break;
    case Shop::PMPurchaseItemType::Booster:
      sprite = Shop::BoosterSprite(model.boosterType);
      amount = Lower(fmt::format("x{0}", model.amount));
      break;
    case Shop::PMPurchaseItemType::Mod:
      sprite = "heart_infinite";
      amount = Lower(Ui::RewardFormatUtil::GetDurationFormatted(model.duration, _terms.Get()));
      break;
    case Shop::PMPurchaseItemType::Card:
      // A card reward without a pack counts as None, which has no picture, so its amount stands
      // alone.
      sprite = PackSprite(model.cardPack ? model.cardPack->packType : Shop::CardPackType::None);
      // An amount below 1 is raised to 1, so 0 shows as x1.
      amount = Lower(fmt::format("x{0}", std::max<double>(static_cast<double>(model.amount), 1)));
      break;
    default:
      return;
  }
  // A booster of no known kind keeps its amount without a picture.
  _rewardSprite->SetActive(!sprite.empty());
  if (!sprite.empty()) _rewardSprite->SetSprite(sprite);
  _amountText->SetText(amount);
  _amountText->GetNode().SetScale(textScale);
}

// Each attribute falls back to the field's present value, so a template that sets none keeps 0.46,
// 0 and 1.3.
void BoosterContainer::Configure(const Attributes& attributes) {
  _itemScaleFactor = attributes.GetFloat("item-scale", _itemScaleFactor);
  _marginBetweenItems = attributes.GetFloat("item-margin", _marginBetweenItems);
  _textScaleFactor = attributes.GetFloat("text-scale", _textScaleFactor);
}

// The upper row takes half of the rewards, rounded down, and the lower row the rest: five split
// into two and three. Both callers here pass at least four.
void BoosterContainer::InitAndReSize(const std::vector<Shop::PurchaseReward>& rewards) {
  const std::size_t upper = rewards.size() / 2;
  if (upper == 0) return;
  const std::span<const Shop::PurchaseReward> all(rewards);
  const float width =
      std::max(FillRow(_upperContainer.Get(), all.first(upper)), FillRow(_lowerContainer.Get(), all.subspan(upper)));
  // The block is as wide as its wider row. OfferPopupTemplate1 adds this width to its own row, so
  // it has to be set before that sum is made.
  GetNode().SetWidth(width);
}

// Returns the row's width, or 0 when the template lacks the row, so that the other row alone
// decides the block's width.
float BoosterContainer::FillRow(Row* row, std::span<const Shop::PurchaseReward> rewards) {
  if (!row) return 0;
  row->SetSpacing(_marginBetweenItems);
  float width = 0;
  for (const Shop::PurchaseReward& reward : rewards) {
    const Ref<Node> node = InstantiateNode(*this, TemplateItemKey, &row->GetNode());
    node->Get<TemplateItem>().SetModel(reward, _textScaleFactor);
    // The size sets the room an item takes and the scale of Content what is drawn in it. Both use
    // the same factor so that they stay in step, and the item template must have a Content child.
    node->SetSize(node->Size() * _itemScaleFactor);
    node->Find("Content")->SetScale(_itemScaleFactor);
    width = node->Size().x;
  }
  const float count = static_cast<float>(rewards.size());
  // The last item's width stands for all, as they come from one template. Three items of 46 with a
  // margin of 10 give 138 + 20 = 158, and the max keeps an empty row from counting a negative gap.
  const float rowWidth = width * count + _marginBetweenItems * std::max(0.f, count - 1);
  row->GetNode().SetWidth(rowWidth);
  return rowWidth;
}

// The item and delegate are read at the tap, not when the button is wired, so the row sells the
// package it was last given and ignores taps before it has one.
void TemplateItemContainerBase::OnAwake() {
  _purchaseButton->Clicked.Subscribe(this, [this] {
    if (_delegate && _item) _delegate->OnPurchaseButtonClicked(_item);
  });
}

void TemplateItemContainerBase::ShowPrice(Shop::PMPurchaseItem& item) {
  ShowItemPrice(*_terms, item, *_price, _discountParent.Get(), _discountText.Get());
}

void BaseSpecialOfferPopup::OnAwake() {
  if (_dismissButton) {
    OnTap(*_dismissButton, [this] {
      if (const auto delegate = _delegate.Lock()) delegate->OnDismissClicked().RunSilent();
    });
  }
}

// Data of another type or without an offer changes nothing. The offer is stored before it is
// configured, so the popup shares in owning what ConfigureOffer reads.
void BaseSpecialOfferPopup::SetData(const Ui::IPopupData& data) {
  const auto* offerData = dynamic_cast<const SpecialOfferPopupData*>(&data);
  if (!offerData || !offerData->offer) return;
  _offer = offerData->offer;
  ConfigureOffer(*_offer);
}

void BaseSpecialOfferPopup::SetLoadingVisibility(bool isVisible) {
  if (_loadingView) _loadingView->SetVisibility(isVisible);
}

void BaseSpecialOfferPopup::ConfigureTimer(const PMPopupOffer& offer) {
  if (!_timer) return;
  // The seconds only decide whether the countdown shows; the date is what it counts to. At 0 the
  // timer is hidden and gets no end date.
  _timer->GetNode().SetActive(offer.expireSeconds > 0);
  if (offer.expireSeconds > 0) _timer->SetEndDate(offer.expireDate);
}

void BaseSpecialOfferPopup::ConfigureHeader(const PMPopupOffer& offer) {
  if (!_headerText) return;
  std::optional<std::string> title;
  // A title key of "summer" looks up "Offer/summer". An empty key skips the lookup and leaves the
  // title unset, so it takes the fallback.
  if (!offer.titleKey.empty()) title = _terms->Find("Offer/" + offer.titleKey);
  _headerText->SetText(title ? *title : _terms->Get(SpecialOfferConstants::FallBackHeaderTitleKey));
}

void BaseSpecialOfferPopup::Purchase(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (const auto delegate = _delegate.Lock()) delegate->TryPurchase(std::move(item));
}

// Stops at the shorter list, so with four rows and three packages the fourth row is untouched. The
// containers keep the delegate as a plain pointer, so it must outlive their taps; the multi-item
// popup passes itself.
void BaseSpecialOfferPopup::FillContainers(const PMPopupOffer& offer,
                                           const std::vector<TemplateItemContainerBase*>& containers,
                                           IPurchaseItemDelegate& delegate) {
  for (std::size_t index = 0; index < containers.size() && index < offer.items.size(); ++index) {
    containers[index]->SetDelegate(&delegate);
    containers[index]->SetData(offer.items[index]);
  }
}

void OfferPopupTemplate1::OnAwake() {
  // The base wires the close button, which would not respond without this call.
  BaseSpecialOfferPopup::OnAwake();
  OnTap(*_purchaseButton, [this] {
    if (_purchaseItem) Purchase(_purchaseItem);
  });
}

// Only the offer's first package is shown and sold here. Its pointer is kept in _purchaseItem,
// which the buy button reads.
void OfferPopupTemplate1::ConfigureOffer(const PMPopupOffer& offer) {
  if (offer.items.empty()) return;
  _purchaseItem = offer.items.front();
  ShowItemPrice(*_terms, *_purchaseItem, *_price, _discountParent.Get(), _discountText.Get());
  ConfigureHeader(offer);
  ConfigureTimer(offer);

  const std::vector<Shop::PurchaseReward>& rewards = _purchaseItem->rewards;
  const int count = static_cast<int>(rewards.size());
  // Up to five rewards each get an item of their own. From six on, two stand alone and the rest go
  // into the block: seven give two items and a block of five.
  const int singles = count > BoosterContainerEnableLimit ? SingleItemCountWithBoosterContainer : count;
  // A package without rewards still has its price, header and timer by now; only the row is
  // skipped. Past this line there is at least one element.
  if (count == 0) return;
  // Five items shrink the row to 0.76 further down, and the larger text makes up for part of it:
  // 1.15 × 0.76 is about 0.87.
  const float textScale = count == 5 ? 1.15f : 1.f;
  Node& inner = _rewardsInnerContainer->GetNode();
  std::vector<Ref<Node>> elements;
  for (int index = 0; index < singles; ++index) {
    elements.push_back(InstantiateNode(*this, TemplateItemKey, &inner));
    elements.back()->Get<TemplateItem>().SetModel(rewards[index], textScale);
  }
  if (singles < count) {
    elements.push_back(InstantiateNode(*this, BoosterContainerKey, &inner));
    elements.back()->Get<BoosterContainer>().InitAndReSize({rewards.begin() + singles, rewards.end()});
  }
  // The row places them side by side from its left edge, which is as wide as they are with their margins.
  const std::size_t shown = elements.size();
  // The margin goes by elements, not rewards. Seven rewards make three elements and get 15, while
  // five single items get 0.
  const float margin = shown < 5 ? 15.f : shown == 5 ? 0.f : 10.f;
  _rewardsInnerContainer->SetSpacing(margin);
  float width = 0;
  for (const Ref<Node>& element : elements) width += element->Size().x;
  // There is one gap fewer than elements: three of 100 with a margin of 15 make 330. At least one
  // element exists here, so the unsigned subtraction cannot wrap.
  width += margin * static_cast<float>(shown - 1);
  inner.SetWidth(elements.empty() ? EmptyRewardsWidth : width);
  inner.SetAnchoredPosition(RewardsPosition);
  // Unlike the margin, the scale goes by the number of rewards, so seven rewards in three elements
  // stay at full size.
  inner.SetScale(count == 4 ? 0.9f : count == 5 ? 0.76f : 1.f);
  // This is reached with one or two rewards, since a booster block always brings the elements to
  // three.
  if (shown <= NarrowFrameElementLimit) {
    _mainRewardContainer->SetWidth(NarrowFrameWidthInElements * elements.back()->Size().x);
  }
}

void Temp2RewardComboView::OnAwake() {
  _item1->GetNode().SetActive(false);
  _item2->GetNode().SetActive(false);
}

void Temp2RewardComboView::SetRewards(std::span<const Shop::PurchaseReward> rewards, float scale, float textScale) {
  if (rewards.empty()) return;
  _item1->SetModel(rewards[0], textScale);
  // The second item is filled, and so shown, only for a full pair; a lone reward leaves it as
  // OnAwake hid it.
  if (rewards.size() == 2) _item2->SetModel(rewards[1], textScale);
  GetNode().SetScale(scale);
}

// Five rewards fill the pairs with 2, 2 and 1. Seven show the first pair and a block with the
// other five.
void Temp2GridView::SetData(std::shared_ptr<Shop::PMPurchaseItem> item) {
  // The pointer is copied to the base, not moved, because it is read again below.
  TemplateItemContainerBase::SetData(item);
  if (!item) return;
  ShowPrice(*item);
  const std::span<const Shop::PurchaseReward> rewards(item->rewards);
  const auto count = static_cast<int>(rewards.size());
  constexpr int Limit = BoosterContainerEnableLimit;
  _combo1->GetNode().SetActive(count >= 1);
  _combo2->GetNode().SetActive(count >= 3 && count < Limit);
  _combo3->GetNode().SetActive(count >= 5 && count < Limit);
  _boosterContainer->GetNode().SetActive(count >= Limit);

  const float scale = count == 5 || count == 6 ? 0.9f : 1.f;
  const float spacing = count <= 4 ? 50.f : count <= 6 ? 15.f : 20.f;
  constexpr float TextScale = 1.25f;
  if (count >= 1) _combo1->SetRewards(rewards.first(std::min(count, 2)), scale, TextScale);
  // Three rewards leave one for the second pair, four or more leave two.
  if (count >= 3) _combo2->SetRewards(rewards.subspan(2, count == 3 ? 1 : 2), scale, TextScale);
  // Five rewards leave one for the third pair and six leave two. From seven on this pair is hidden
  // above, so what it is given does not show.
  if (count >= 5) _combo3->SetRewards(rewards.subspan(4, std::min(count, 8) - 4), scale, TextScale);
  // This 7 has to match BoosterContainerEnableLimit, which decides above whether the block is
  // visible.
  if (count >= 7) {
    _combo1->SetRewards(rewards.first(2), scale, TextScale);
    _boosterContainer->InitAndReSize({rewards.begin() + 2, rewards.end()});
  }
  _verticalLayoutGroup->SetSpacing(spacing);
  _verticalLayoutGroup->GetNode().SetActive(true);
}

void Temp3Row::SetData(std::shared_ptr<Shop::PMPurchaseItem> item) {
  // The base gets the package first, so the buy button has its item even when there are no rewards
  // to show.
  TemplateItemContainerBase::SetData(item);
  if (!item || item->rewards.empty()) return;
  const Shop::PurchaseReward reward = item->DefaultReward();
  // The extra is taken out of the main amount: a reward of 1200 with 200 extra shows 1000 and 200.
  _amountText->SetText(SFormat(reward.rawReward.amount - reward.ExtraAmount(), 0));
  _extraAmountText->SetText(SFormat(reward.ExtraAmount(), 0));
  const int rate = item->discountRate;
  // Up to 100 the rate is a percentage, above it a multiple: 100 shows as "100%" and 250 as
  // "2.5X".
  _morePercentageText->SetText(rate <= 100 ? fmt::format("{0}%", rate) : fmt::format("{0}X", rate / 100.0));
  _price->SetText(item->FullPrice());
}

void OfferSlotsContainer::Configure(const Attributes& attributes) {
  _twoItemSpacing = attributes.GetFloat("two-item-spacing");
  _discountLeftPadding = attributes.GetFloat("discount-left");
  _normalLeftPadding = attributes.GetFloat("normal-left");
  _itemsDiscountLeftPadding = attributes.GetFloat("items-discount-left");
  _itemsNormalLeftPadding = attributes.GetFloat("items-normal-left");
}

void OfferSlotsContainer::SetData(std::shared_ptr<Shop::PMPurchaseItem> item) {
  TemplateItemContainerBase::SetData(item);
  if (!item) return;
  ShowPrice(*item);
  // All slots are hidden first and SetModel shows those it fills, so no slot keeps a reward of an
  // earlier package.
  for (const Ref<TemplateItem>& slot : _items) slot->GetNode().SetActive(false);
  if (_bottomHorizontalParent) _bottomHorizontalParent->SetActive(item->rewards.size() > 1);
  _horizontalLayout->SetSpacing(item->rewards.size() == 2 ? _twoItemSpacing : 0.f);
  // Rewards beyond the last slot are not shown.
  for (std::size_t index = 0; index < static_cast<std::size_t>(_items.Count()) && index < item->rewards.size();
       ++index) {
    _items[index].SetModel(item->rewards[index], 1.f);
  }
}

// Shifts the parent sideways, keeping its height, and sets the left offset of the slots inside it.
// The two paddings are separate attributes and switch together.
void OfferSlotsContainer::SetPosition(bool useDiscountedPosition) {
  Node& parent = *_containerParent.Get();
  parent.SetAnchoredPosition(
      {useDiscountedPosition ? _discountLeftPadding : _normalLeftPadding, parent.AnchoredPosition().y});
  Node& slots = _horizontalLayout->GetNode();
  Rect offsets = slots.Offsets();
  offsets.min = {useDiscountedPosition ? _itemsDiscountLeftPadding : _itemsNormalLeftPadding, 0};
  slots.SetOffsets(offsets);
}

void OfferPopupMultiItemTemplate::Configure(const Attributes& attributes) {
  BaseSpecialOfferPopup::Configure(attributes);
  _alignsByDiscount = attributes.GetBool("align-by-discount");
}

void OfferPopupMultiItemTemplate::ConfigureOffer(const PMPopupOffer& offer) {
  ConfigureHeader(offer);
  ConfigureTimer(offer);
  std::vector<TemplateItemContainerBase*> containers;
  for (const Ref<TemplateItemContainerBase>& row : _rows) containers.push_back(row.Get());
  FillContainers(offer, containers, *this);
  if (!_alignsByDiscount) return;
  // The same bound as in FillContainers, so just the rows that got a package are looked at and
  // moved.
  const std::size_t filled = std::min(containers.size(), offer.items.size());
  // One discounted package among the filled rows moves them all, which keeps them aligned. A
  // discount on a package that has no row does not count.
  const bool anyDiscount =
      std::any_of(offer.items.begin(), offer.items.begin() + static_cast<std::ptrdiff_t>(filled),
                  [](const auto& item) { return item->discountType != Shop::PMDiscountType::None; });
  for (std::size_t index = 0; index < filled; ++index) {
    if (auto* row = dynamic_cast<OfferSlotsContainer*>(containers[index])) row->SetPosition(anyDiscount);
  }
}

}  // namespace Kelvo::Lumora::Offers
