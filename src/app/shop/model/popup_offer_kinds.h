#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Offers {
struct PMPopupOffer;
}

namespace Kelvo::Lumora::Shop {

// Makes the record of each kind of popup offer from the server's. The feature that shows a kind adds its maker; a kind
// without one is read as a plain offer.
class PopupOfferKinds final : public Object {
 public:
  // Null when the server's record cannot be shown, which skips that offer alone. Throws std::invalid_argument for a
  // record that makes the whole reply unreadable.
  using Maker = std::function<std::shared_ptr<Offers::PMPopupOffer>(const Wire::PopupOfferT& source)>;

  // `kind` is the number of the server's offer data.
  void Add(int kind, Maker maker) { _makers[kind] = std::move(maker); }
  std::shared_ptr<Offers::PMPopupOffer> Make(const Wire::PopupOfferT& source) const;

 private:
  std::map<int, Maker> _makers;
};

}  // namespace Kelvo::Lumora::Shop
