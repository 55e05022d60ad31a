#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Offers {

// The offer of avatar bundles.
class IAvatarOfferController {
 public:
  virtual ~IAvatarOfferController() = default;

  // Shows the offer if it is due.
  virtual Task<> TryShow() = 0;
};

}  // namespace Kelvo::Lumora::Offers
