/*
 * Holds the current offer's limits and decides from them, the clock and two persisted values
 * whether the popup may open. OnPopupSeen writes the time and count that CanShowPopup reads back
 * at the next check, so it has to be called for each opening that should count.
 */
#include "meta/offers/model/remove_interstitial_ad_offer_model.h"

#include <charconv>

#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {

// A null offer changes nothing, and an offer without items keeps the earlier purchase item.
void RemoveInterstitialAdOfferModel::Configure(std::shared_ptr<const RemoveInterstitialAdPurchaseOfferModel> offer) {
  if (!offer) return;
  _shortDurationMinuteLimit = offer->shortDurationMinuteLimit;
  _consecutiveShowLimit = offer->consecutiveShowLimit;
  _longDurationMinuteLimit = offer->longDurationMinuteLimit;
  _multiplier = offer->multiplier;
  _endDate = offer->expireDate;
  if (!offer->items.empty()) _purchaseItem = offer->items.front();
  // Moved last, because the lines above still read through the pointer.
  _purchaseOffer = std::move(offer);
  KelvoLogger::Info(
      "[RemoveInterstitialAdOfferModel] SdLimit {0}, ConsecutiveLimit {1}, LdLimit {2}, Multiplier {3}, "
      "EndDate {4}",
      _shortDurationMinuteLimit, _consecutiveShowLimit, _longDurationMinuteLimit, _multiplier, ToTicks(_endDate));
}

// False until the first configuration, as the end date starts at the minimum and the item at null.
bool RemoveInterstitialAdOfferPopupRule::IsEventActive() const {
  return _model.EndDate() - _time.Now() > TimeSpan::zero() && _model.PurchaseItem() != nullptr;
}

std::optional<DateTime> RemoveInterstitialAdOfferPopupRule::GetPopupSeenTime() const {
  const std::string text = _persistence.GetString(PopupSeenDateKey, "");
  if (text.empty()) return std::nullopt;
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // A value that cannot be read counts as never seen.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return FromTicks(ticks);
}

int RemoveInterstitialAdOfferPopupRule::GetPopupSeenCount() const { return _persistence.GetInt(PopupSeenCount, 0); }

// With limits of 5 minutes, 3 openings and 60 minutes, the first two openings are each followed by
// a 5 minute wait, and from the third on the wait is 60. Minutes are fractional, so 4.9 is still
// too early.
bool RemoveInterstitialAdOfferPopupRule::CanShowPopup() const {
  const std::optional<DateTime> seen = GetPopupSeenTime();
  if (!seen) return true;
  const double minutes = std::chrono::duration<double, std::ratio<60>>(_time.Now() - *seen).count();
  const int limit =
      PlayerReachedPopupSeenLimit() ? _model.LongDurationMinuteLimit() : _model.ShortDurationMinuteLimit();
  return minutes >= limit;
}

void RemoveInterstitialAdOfferPopupRule::OnPopupSeen() {
  _persistence.SetString(PopupSeenDateKey, std::to_string(ToTicks(_time.Now())), /*addToDeletionList=*/true);
  _persistence.SetInt(PopupSeenCount, GetPopupSeenCount() + 1, /*addToDeletionList=*/true);
}

// With the date gone the popup may open at once, and with the count gone the short waits begin
// again.
void RemoveInterstitialAdOfferPopupRule::ClearData() {
  _persistence.Delete(PopupSeenCount);
  _persistence.Delete(PopupSeenDateKey);
}

}  // namespace Kelvo::Lumora::Offers
