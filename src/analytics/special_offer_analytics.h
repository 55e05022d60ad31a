#pragma once

#include <string>

#include "analytics/analytics_base.h"
#include "analytics/i_special_offer_analytics.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Analytics {

// The offers' events. Each lists the packages of the offer, or the one bought, and where the offer was opened from.
class SpecialOfferAnalytics final : public AnalyticsBase, public ISpecialOfferAnalytics {
 public:
  // What the lists of an offer's packages hold, one entry for each package.
  enum class EventParam { Price, Currency, Sku, Amount, CurrencyType, DiscountValue, DiscountType };

  static std::string ParamListAsString(EventParam param, const Offers::PMPopupOffer& offer);
  // The 1-based place of the bought package among the offer's; 1 when it is not among them.
  static int GetOfferSlot(const Offers::PMPopupOffer& offer, const Shop::PMPurchaseItem& selectedItem);
  static std::string GetSpecialOfferLocationKey(Offers::SpecialOfferLocation location);

  void LogSpecialOfferOpen(const Offers::PMPopupOffer& offer, Offers::SpecialOfferLocation location) override;
  void LogSpecialOfferSuccess(const Offers::PMPopupOffer& offer, const Shop::PMPurchaseItem& selectedItem,
                              Offers::SpecialOfferLocation location) override;
  void LogChooseOneOfferOpen(const Offers::PMPopupOffer& offer, Offers::SpecialOfferLocation location) override;
  void LogChooseOneOfferSuccess(const Offers::PMPopupOffer& offer, const Shop::PMPurchaseItem& selectedItem,
                                Offers::SpecialOfferLocation location) override;

 private:
  // The choose-one offer's opening does not list what its packages give.
  void LogOfferOpen(const Offers::PMPopupOffer& offer, Offers::SpecialOfferLocation location, const char* eventName,
                    bool listsPrizes);
  void LogOfferSuccess(const char* eventName, const Offers::PMPopupOffer& offer,
                       const Shop::PMPurchaseItem& selectedItem, Offers::SpecialOfferLocation location);
  int64_t RemainingSeconds(const Offers::PMPopupOffer& offer) const;

  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::Analytics
