#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/shop/model/pm_purchase_model.h"

namespace Kelvo::Lumora::Shop {

// What the shop's features sell besides the catalogue's items. A feature binds its own in the main scene's scope, in
// its installer: `scope.Bind<CardPackShopSeller, Shop::IShopCardPackSeller>()`. Without one, its cells stay away.

// Sells the card packs of the shop's section for coins.
class IShopCardPackSeller {
 public:
  virtual ~IShopCardPackSeller() = default;

  // Has the server open the pack, and takes the coins where it gives the pack to the player, also after the shop has
  // stopped waiting; nothing on a failure.
  virtual Task<std::optional<RewardBaseModel>> BuyCardPack(PMCardPackPurchaseItem item) = 0;
  // The pack came back in time.
  virtual void OnCardPackSold(const RewardBaseModel& pack, std::string_view location) = 0;
};

// The season's pass, offered in the cell at the top of the shop.
class IShopPassOffer {
 public:
  virtual ~IShopPassOffer() = default;

  // The cell's template, or empty while there is nothing to offer.
  virtual Task<std::string> GetCellAssetKey() = 0;
  // For the reports: "open" when the cell shows, "click" when it is tapped.
  virtual void LogShopOffer(std::string_view action) = 0;
  // Offers the passes in a popup, shown at once or through the queue, and tells `onResult` whether one was bought.
  virtual Task<> OfferPass(std::string location, bool showInternal, std::function<void(bool)> onResult) = 0;
  // After a purchase outside a level: opens what was bought.
  virtual Task<> OpenPass() = 0;
};

}  // namespace Kelvo::Lumora::Shop
