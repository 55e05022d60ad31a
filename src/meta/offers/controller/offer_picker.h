#pragma once

#include <memory>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Lumora::Offers {

struct PMPopupOffer;

// Chooses the offer that opens by itself: at random, each ready offer once before any twice, and never the last one
// twice in a row unless it is the only one. It remembers its picks for as long as the main scene lives.
class OfferPicker final : public Object {
 public:
  // None for an empty list.
  std::shared_ptr<PMPopupOffer> GetRandomReadyOffer(const std::vector<std::shared_ptr<PMPopupOffer>>& readyOffers);

 private:
  std::vector<std::shared_ptr<PMPopupOffer>> FilterOffers(
      const std::vector<std::shared_ptr<PMPopupOffer>>& readyOffers) const;

  // The ids picked in the current cycle, in picking order.
  std::vector<int64_t> _shownOffers;
  std::shared_ptr<PMPopupOffer> _lastSelectedOffer;
};

}  // namespace Kelvo::Lumora::Offers
