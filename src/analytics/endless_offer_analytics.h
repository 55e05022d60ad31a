/*
 * Declares the reporter for the endless offer, from the opening of its popup through taps,
 * purchases and free cells to its chests. Events about the offer take its model, and the offer's
 * own events also take the place where it was shown. The coin reports take just a list of rewards.
 * Price and prize details are gathered in one private struct, so that a shared routine can send
 * them under different action names.
 */
#pragma once

#include <string>

#include "analytics/analytics_base.h"
#include "analytics/currency_locations.h"
#include "analytics/i_endless_offer_analytics.h"

namespace Kelvo::Lumora::Analytics {

// The name is enough here, because the header calls none of the reporter's methods.
class FirebaseRecommendedAnalytics;

// The endless offer's events; the coins of its free cells and of its chests count as earnings.
class EndlessOfferAnalytics final : public AnalyticsBase, public IEndlessOfferAnalytics {
 public:
  static std::string GetPrizeStr(const Shop::PMPurchaseItem& item);
  static std::string GetPriceTypeStr(const Shop::PMPurchaseItem& item);
  // Claimed from the server for nothing rather than bought.
  static bool IsItemFree(const Shop::PMPurchaseItem& item);

  void LogEndlessOfferOpen(const Offers::EndlessOfferModel& model, Offers::SpecialOfferLocation location) override;
  void LogEndlessOfferButtonClick(const Offers::EndlessOfferModel& model, const Shop::PMPurchaseItem& item,
                                  Offers::SpecialOfferLocation location) override;
  void LogEndlessOfferPurchaseSuccess(const Offers::EndlessOfferModel& model, const Shop::PMPurchaseItem& item,
                                      Offers::SpecialOfferLocation location) override;
  // Takes the rewards rather than an item, so PricesOf cannot fill the prices here.
  void LogEndlessOfferFreeSuccess(const Offers::EndlessOfferModel& model, const Shop::RewardList& rewards,
                                  Offers::SpecialOfferLocation location) override;
  void LogCellFreePurchase(const Shop::RewardList& rewards) override;
  void LogChestWin(int chestIndex, const Offers::EndlessOfferModel& model,
                   const Shop::RewardList& chestRewards) override;
  void LogChestOpen(const Shop::RewardList& rewards) override;

 private:
  // Amounts are held as text too, and a field left unset is an empty string.
  struct Prices {
    std::string price;
    std::string currency;
    std::string prize;
    std::string prizeType;
    std::string productId;
  };
  // Static, so the result cannot depend on the reporter's own state.
  static Prices PricesOf(const Shop::PMPurchaseItem& item);
  void LogEndlessOffer(const Offers::EndlessOfferModel& model, Offers::SpecialOfferLocation location,
                       const char* action, const Prices& prices);
  void LogEarnVirtualCurrency(EarnLocation location, const Shop::RewardList& rewards);

  Inject<FirebaseRecommendedAnalytics> _currency{this};
};

}  // namespace Kelvo::Lumora::Analytics
