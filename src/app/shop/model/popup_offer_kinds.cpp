/*
 * Picks the maker by the server's kind number and passes on its result, null included; a kind
 * without a maker yields a default PMPopupOffer.
 */
#include "app/shop/model/popup_offer_kinds.h"

#include "meta/offers/model/pm_popup_offer.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Shop {

std::shared_ptr<Offers::PMPopupOffer> PopupOfferKinds::Make(const Wire::PopupOfferT& source) const {
  const auto maker = _makers.find(static_cast<int>(source.offer_data.type));
  return maker == _makers.end() ? std::make_shared<Offers::PMPopupOffer>() : maker->second(source);
}

}  // namespace Kelvo::Lumora::Shop
