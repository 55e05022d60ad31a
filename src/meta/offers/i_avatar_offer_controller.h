#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Offers {

// The offer of avatar bundles.
class IAvatarOfferController {
 public:
  virtual ~IAvatarOfferController() = default;

  // Queues the popup; ends once it is dismissed, or at once when none comes.
  virtual Task<> Show(bool isAutoShow) = 0;
  // Shows the offer if it is due: back in the town after the second level attempt of a run, once a day and once a run.
  virtual Task<> TryShow() = 0;
};

// Shows the offer's icon while it can be bought.
class IAvatarOfferIconController {
 public:
  virtual ~IAvatarOfferIconController() = default;

  // Returns at once.
  virtual void UpdateIconState(bool canShow) = 0;
};

}  // namespace Kelvo::Lumora::Offers
