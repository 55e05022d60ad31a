#pragma once

#include "kit/rewards/reward_base_model.h"
#include "meta/offers/i_special_offer_manager.h"

namespace Kelvo::Lumora::Offers {
struct EndlessOfferModel;
}
namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
}

namespace Kelvo::Lumora::Analytics {

// "endless_offer" and "endless_chest": the endless offer's popup has opened, a cell has been tapped or taken, or a
// checkpoint's chest has been won. `model` is the offer as it stood before the cell.
class IEndlessOfferAnalytics {
 public:
  virtual ~IEndlessOfferAnalytics() = default;

  virtual void LogEndlessOfferOpen(const Offers::EndlessOfferModel& model, Offers::SpecialOfferLocation location) = 0;
  virtual void LogEndlessOfferButtonClick(const Offers::EndlessOfferModel& model, const Shop::PMPurchaseItem& item,
                                          Offers::SpecialOfferLocation location) = 0;
  virtual void LogEndlessOfferPurchaseSuccess(const Offers::EndlessOfferModel& model, const Shop::PMPurchaseItem& item,
                                              Offers::SpecialOfferLocation location) = 0;
  virtual void LogEndlessOfferFreeSuccess(const Offers::EndlessOfferModel& model, const Shop::RewardList& rewards,
                                          Offers::SpecialOfferLocation location) = 0;
  // The coins of a free cell.
  virtual void LogCellFreePurchase(const Shop::RewardList& rewards) = 0;
  virtual void LogChestWin(int chestIndex, const Offers::EndlessOfferModel& model,
                           const Shop::RewardList& chestRewards) = 0;
  // The coins of a chest.
  virtual void LogChestOpen(const Shop::RewardList& rewards) = 0;
};

}  // namespace Kelvo::Lumora::Analytics
