/*
 * Draws a random offer from the ready ones in cycles. FilterOffers leaves out the ids already
 * drawn in this cycle and the last selection; when nothing is left, the cycle is cleared and the
 * filter runs once more.
 */
#include "meta/offers/controller/offer_picker.h"

#include "engine/runtime/random.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {

std::shared_ptr<PMPopupOffer> OfferPicker::GetRandomReadyOffer(
    const std::vector<std::shared_ptr<PMPopupOffer>>& readyOffers) {
  if (readyOffers.empty()) return nullptr;
  // A lone offer is returned even if it was the last one, and it is not entered in the cycle.
  if (readyOffers.size() == 1) return _lastSelectedOffer = readyOffers.front();

  std::vector<std::shared_ptr<PMPopupOffer>> candidates = FilterOffers(readyOffers);
  if (candidates.empty()) {
    KelvoLogger::Info("[SpecialOfferManager] No offers to show");
    _shownOffers.clear();
    // The last selection still stays out: with 1, 2 and 3 all drawn and 3 the latest, the new
    // cycle picks from 1 and 2.
    candidates = FilterOffers(readyOffers);
  }
  std::shared_ptr<PMPopupOffer> pick;
  if (!candidates.empty()) {
    pick = GetRandom().Pick(candidates);
    _shownOffers.push_back(pick->offerId);
  }
  KelvoLogger::Info("[OfferPicker] Selected offer: {0} Last offer: {1}", pick ? std::to_string(pick->offerId) : "",
                    _lastSelectedOffer ? std::to_string(_lastSelectedOffer->offerId) : "");
  _lastSelectedOffer = pick;
  return pick;
}

std::vector<std::shared_ptr<PMPopupOffer>> OfferPicker::FilterOffers(
    const std::vector<std::shared_ptr<PMPopupOffer>>& readyOffers) const {
  std::vector<std::shared_ptr<PMPopupOffer>> candidates;
  for (const auto& offer : readyOffers) {
    if (std::ranges::count(_shownOffers, offer->offerId) > 0) continue;
    if (_lastSelectedOffer && _lastSelectedOffer->offerId == offer->offerId) continue;
    candidates.push_back(offer);
  }
  return candidates;
}

}  // namespace Kelvo::Lumora::Offers
