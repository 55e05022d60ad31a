#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/reward_base_model.h"
#include "kit/store/i_purchase_service.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}
namespace Kelvo::Lumora::Offers {
struct PMPopupOffer;
}

namespace Kelvo::Lumora::Shop {

class PopupOfferKinds;

// Which of an item's figures the shop strikes through.
enum class PMDiscountType { None, Price, Amount };

// One line of a package.
struct PurchaseReward {
  int64_t ExtraAmount() const { return beforeAmount >= 1 ? rawReward.amount - beforeAmount : 0; }

  RewardBaseModel rawReward;
  // Before the discount; 0 without one.
  int64_t beforeAmount = 0;
};

// What is sold for money. Until the store has reported its product, that holds only the id.
struct PMPurchaseItem : Services::BasePurchaseItem {
  PurchaseReward DefaultReward() const { return rewards.empty() ? PurchaseReward() : rewards.front(); }
  bool RemovesAds() const;
  RewardList RawRewards() const;
  virtual std::string ToString() const;

  int discountRate = 0;
  PMDiscountType discountType = PMDiscountType::None;
  std::vector<PurchaseReward> rewards;
  // The server's number of the chest that is shown with it; 0 for none.
  int chestType = 0;
};

enum class PMCustomPurchaseItemType : int32_t { ShopRemoveAdOfferBundle };

// A bundle that the shop treats apart from the others.
struct PMCustomPurchaseItem final : PMPurchaseItem {
  std::string ToString() const override;

  PMCustomPurchaseItemType customPurchaseItemType = PMCustomPurchaseItemType::ShopRemoveAdOfferBundle;
};

// Shared, since a refresh replaces the lists while screens hold their items.
using PurchaseItems = std::vector<std::shared_ptr<PMPurchaseItem>>;

// What is sold for coins.
struct PMCardPackPurchaseItem {
  int64_t requiredCoin = 0;
  RewardBaseModel rewardModel;
};

// Numbered like the server's.
enum class PopupOfferType { None, SpecialPopupOffer, EndlessOffer, RemoveAdOffer, ChooseOneOffer, AvatarOffer };

// Everything that the server offers.
class PMPurchaseModel final : public Object {
 public:
  struct Offerings {
    std::set<std::string> catalog;
    PurchaseItems coinItems;
    PurchaseItems bundleItems;
    // The bundles that remove ads, each a PMCustomPurchaseItem.
    PurchaseItems customBundleItems;
    std::vector<std::shared_ptr<Offers::PMPopupOffer>> popupOfferItems;
    std::vector<PMCardPackPurchaseItem> cardPackItems;
  };

  // Throws std::invalid_argument for a reply that cannot be read, and then changes nothing.
  void Update(const Wire::ListPurchasePackagesResponseT& response);
  // Items of other features, which outlast every update.
  void AddExternalItems(const PurchaseItems& items);
  // Gives the items their prices.
  void SetProducts(std::vector<Services::PurchaseItem> products);

  const Offerings& Current() const { return _offerings; }
  bool IsInitialized() const { return _isInitialized; }
  // Each is null if there is none.
  std::shared_ptr<PMPurchaseItem> ItemByProductId(std::string_view id) const;
  const Services::PurchaseItem* ProductBySku(std::string_view sku) const;
  const Offers::PMPopupOffer* GetPopupOfferOfType(PopupOfferType type) const;
  std::string ToString() const;

 private:
  PurchaseItems AllItems() const;
  void AttachProducts();

  Inject<Player::TimeModel> _time{this};
  Inject<PopupOfferKinds> _kinds{this};
  Offerings _offerings;
  PurchaseItems _externalItems;
  std::vector<Services::PurchaseItem> _products;
  bool _isInitialized = false;
};

}  // namespace Kelvo::Lumora::Shop
