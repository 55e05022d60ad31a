/*
 * Holds what the shop sells and joins it with the store's products. Update turns the server's
 * reply into new Offerings, SetProducts keeps the store's list, and both call AttachProducts, so
 * either may come first and prices still reach the items. The lookup by product id goes through
 * AllItems, which also covers popup offers and the items of other features. IsInitialized turns
 * true with SetProducts, not with Update.
 */
#include "app/shop/model/pm_purchase_model.h"

#include <fmt/ranges.h>

#include "app/shop/model/popup_offer_kinds.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr std::string_view AdRemoveOfferProductIdPrefix = "ad_remove_";

// Item picks the record to build, so that ad-removing bundles share this reading with plain items.
// Just the product id is filled in here; AttachProducts brings the rest of the product.
template <class Item = PMPurchaseItem>
std::shared_ptr<PMPurchaseItem> ToItem(const Wire::PurchasePackageT& package) {
  auto item = std::make_shared<Item>();
  item->product.productId = package.product_id;
  item->discountRate = package.discount_rate;
  if (package.discount_type == Wire::DiscountType::PRICE) item->discountType = PMDiscountType::Price;
  if (package.discount_type == Wire::DiscountType::AMOUNT) item->discountType = PMDiscountType::Amount;
  item->chestType = static_cast<int>(package.chest_type);
  for (const auto& line : package.items) {
    // The entry is added before the check, so a line without an item still takes its place as a
    // default reward with a beforeAmount of 0.
    PurchaseReward& reward = item->rewards.emplace_back();
    if (line->item) reward = {RewardUnpackHelper::UnpackReward(line->item->data), line->before_amount};
  }
  return item;
}

// The common fields are read before those of the kind, which never change them.
// Null for an offer that its kind refuses.
std::shared_ptr<Offers::PMPopupOffer> ToOffer(const PopupOfferKinds& kinds, const Wire::PopupOfferT& source,
                                              DateTime now) {
  const std::shared_ptr<Offers::PMPopupOffer> offer = kinds.Make(source);
  if (!offer) return nullptr;
  const auto kind = static_cast<PopupOfferType>(source.offer_data.type);
  // A number past AvatarOffer becomes None: 5 stays AvatarOffer, 6 turns into None. The maker was
  // already chosen by the raw number, so this does not affect it.
  offer->popupOfferType = kind <= PopupOfferType::AvatarOffer ? kind : PopupOfferType::None;
  for (const auto& package : source.purchase_packages) offer->items.push_back(ToItem(*package));
  if (source.remote_asset_key) offer->offerAssetConfig.emplace(*source.remote_asset_key);
  offer->offerId = source.offer_id;
  offer->expireSeconds = source.expire_seconds;
  // The clamp bounds the deadline alone; expireSeconds keeps the server's figure. With -5 seconds
  // the offer expires at now, with 60 a minute after it.
  offer->expireDate = now + std::chrono::seconds(std::clamp<int64_t>(source.expire_seconds, 0, INT_MAX));
  offer->sessionShowLimit = source.session_show_limit;
  offer->dailyShowLimit = source.daily_show_limit;
  offer->titleKey = source.title_key;
  offer->analyticsContentId = source.analytics_content_id;
  return offer;
}

// The pointer leads into the list itself, so it is good only while the list lives and its elements
// stay put.
template <class List, class Key, class Projection>
auto* FindIn(const List& list, const Key& key, Projection projection) {
  const auto found = std::ranges::find(list, key, projection);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

bool PMPurchaseItem::RemovesAds() const { return ProductId().find(AdRemoveOfferProductIdPrefix) != std::string::npos; }

std::string PMCustomPurchaseItem::ToString() const {
  return fmt::format("Product: {0}, CustomPurchaseItemType {1}", product.ToString(), EnumName(customPurchaseItemType));
}

RewardList PMPurchaseItem::RawRewards() const {
  RewardList list;
  for (const PurchaseReward& reward : rewards) list.push_back(reward.rawReward);
  return list;
}

std::string PMPurchaseItem::ToString() const {
  std::vector<std::string> lines;
  for (const PurchaseReward& reward : rewards) lines.push_back(reward.rawReward.ToString());
  return fmt::format("Product: {0}, DiscountRate: {1}, DiscountType: {2}, FullPrice: {3} Rewards: {4}, ChestType: {5}",
                     product.ToString(), discountRate, EnumName(discountType), FullPrice(), fmt::join(lines, "\n"),
                     chestType);
}

void PMPurchaseModel::Update(const Wire::ListPurchasePackagesResponseT& response) {
  // Everything is gathered in a local first, so an exception from a maker leaves the current
  // offerings whole; they are replaced by the move below.
  Offerings offerings{.catalog = {response.product_ids.begin(), response.product_ids.end()}};
  for (const auto& package : response.shop_purchase_packages) offerings.coinItems.push_back(ToItem(*package));
  for (const auto& source : response.popup_offers) {
    if (auto offer = ToOffer(*_kinds, *source, _time->CountsFrom()))
      offerings.popupOfferItems.push_back(std::move(offer));
  }
  for (const auto& package : response.bundle_purchase_packages) {
    if (package->product_id.find(AdRemoveOfferProductIdPrefix) != std::string::npos) {
      offerings.customBundleItems.push_back(ToItem<PMCustomPurchaseItem>(*package));
    } else {
      offerings.bundleItems.push_back(ToItem(*package));
    }
  }
  for (const auto& package : response.card_pack_packages) {
    if (!package->card_pack) continue;
    offerings.cardPackItems.push_back({package->coin, RewardUnpackHelper::UnpackCardPackReward(*package->card_pack)});
  }
  _offerings = std::move(offerings);
  // The shop may be opened before the store has answered again.
  AttachProducts();
}

void PMPurchaseModel::AddExternalItems(const PurchaseItems& items) {
  for (const auto& item : items) {
    // Compares pointers, not product ids: the same object is added once, while two objects with
    // equal ids are both kept.
    if (std::ranges::count(_externalItems, item) == 0) _externalItems.push_back(item);
  }
}

void PMPurchaseModel::SetProducts(std::vector<Services::PurchaseItem> products) {
  _products = std::move(products);
  AttachProducts();
  _isInitialized = true;
}

void PMPurchaseModel::AttachProducts() {
  // The list is a copy, but its pointers are shared, so the assignment reaches the items that
  // screens hold. An item that the store does not list keeps the product it has.
  for (const auto& item : AllItems()) {
    if (const auto* product = ProductBySku(item->ProductId())) item->product = *product;
  }
}

// The order decides which item wins when a product id occurs twice, since the lookup takes the
// first: coin items come before bundles, and external items come last. Items with an empty id are
// left out, so a lookup with an empty id finds nothing.
PurchaseItems PMPurchaseModel::AllItems() const {
  PurchaseItems all;
  const auto add = [&](const PurchaseItems& items) {
    std::ranges::copy_if(items, std::back_inserter(all), [](const auto& item) { return !item->ProductId().empty(); });
  };
  add(_offerings.coinItems);
  add(_offerings.bundleItems);
  add(_offerings.customBundleItems);
  for (const auto& offer : _offerings.popupOfferItems) add(offer->items);
  add(_externalItems);
  return all;
}

std::shared_ptr<PMPurchaseItem> PMPurchaseModel::ItemByProductId(std::string_view id) const {
  const PurchaseItems all = AllItems();
  const auto* item = FindIn(all, id, &PMPurchaseItem::ProductId);
  // The shared pointer is copied out because the one found lies in the local list, which ends with
  // this call.
  return item ? *item : nullptr;
}

const Services::PurchaseItem* PMPurchaseModel::ProductBySku(std::string_view sku) const {
  // The result points into _products, so the next SetProducts makes it invalid.
  return sku.empty() ? nullptr : FindIn(_products, sku, &Services::PurchaseItem::productId);
}

// The first offer of the kind wins. The offerings own it, so a caller must not keep the bare
// pointer across an Update.
const Offers::PMPopupOffer* PMPurchaseModel::GetPopupOfferOfType(PopupOfferType type) const {
  const auto* offer = FindIn(_offerings.popupOfferItems, type, [](const auto& offer) { return offer->popupOfferType; });
  return offer ? offer->get() : nullptr;
}

std::string PMPurchaseModel::ToString() const {
  const auto lines = [](const PurchaseItems& items) {
    std::string text;
    for (const auto& item : items) text += item->ToString() + "\n";
    return text;
  };
  std::string offers, cardPacks;
  for (const auto& offer : _offerings.popupOfferItems) offers += offer->ToString(_time->Now()) + "\n";
  for (const auto& pack : _offerings.cardPackItems) {
    cardPacks += fmt::format("RequiredCoin: {0}, RewardModel: {1}, BookCompleteRewardList:\n", pack.requiredCoin,
                             pack.rewardModel.ToString());
  }
  return fmt::format(
      "\nCoinItems:\n{}\nBundleItems:\n{}\nPopupOffers:\n{}\nCardPackItems{}\nCustomBundleItems:{}\nCatalog: {}",
      lines(_offerings.coinItems), lines(_offerings.bundleItems), offers, cardPacks,
      lines(_offerings.customBundleItems), fmt::join(_offerings.catalog, ", "));
}

}  // namespace Kelvo::Lumora::Shop
