#pragma once

#include <memory>
#include <optional>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora {
namespace Player {
class TimeModel;
}
namespace Shop {
struct PMPurchaseItem;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

struct RemoveInterstitialAdPurchaseOfferModel;

// The offer that ends interstitial ads, as the catalogue last described it.
class RemoveInterstitialAdOfferModel final : public Object {
 public:
  void Configure(std::shared_ptr<const RemoveInterstitialAdPurchaseOfferModel> offer);

  DateTime EndDate() const { return _endDate; }
  // Null until an offer with an item arrives.
  const std::shared_ptr<Shop::PMPurchaseItem>& PurchaseItem() const { return _purchaseItem; }
  float Multiplier() const { return _multiplier; }
  int ShortDurationMinuteLimit() const { return _shortDurationMinuteLimit; }
  int ConsecutiveShowLimit() const { return _consecutiveShowLimit; }
  int LongDurationMinuteLimit() const { return _longDurationMinuteLimit; }

 private:
  DateTime _endDate = MinDateTime;
  std::shared_ptr<Shop::PMPurchaseItem> _purchaseItem;
  float _multiplier = 0;
  int _shortDurationMinuteLimit = 0;
  int _consecutiveShowLimit = 0;
  int _longDurationMinuteLimit = 0;
  std::shared_ptr<const RemoveInterstitialAdPurchaseOfferModel> _purchaseOffer;
};

// When the offer may open by itself after an ad: a short wait between its first openings, a long one once it has
// opened often enough. Both counts are kept across starts.
class RemoveInterstitialAdOfferPopupRule {
 public:
  static constexpr char PopupSeenDateKey[] = "RemoveInterstitialAdOfferPopupPopupSeenDateKey";
  static constexpr char PopupSeenCount[] = "RemoveInterstitialAdOfferPopupSeenCount";

  RemoveInterstitialAdOfferPopupRule(IDataPersistenceWithDeletionList& persistence,
                                     const RemoveInterstitialAdOfferModel& model, const Player::TimeModel& time)
      : _persistence(persistence), _model(model), _time(time) {}

  bool IsEventActive() const;
  bool CanShowPopup() const;
  void OnPopupSeen();
  std::optional<DateTime> GetPopupSeenTime() const;
  int GetPopupSeenCount() const;
  bool PlayerReachedPopupSeenLimit() const { return GetPopupSeenCount() >= _model.ConsecutiveShowLimit(); }
  void ClearData();

 private:
  IDataPersistenceWithDeletionList& _persistence;
  const RemoveInterstitialAdOfferModel& _model;
  const Player::TimeModel& _time;
};

}  // namespace Kelvo::Lumora::Offers
