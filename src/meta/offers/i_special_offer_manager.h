#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Offers {

enum class SpecialOfferLocation {
  None,
  SessionStart,
  OutOfLivesClose,
  OutOfLivesCloseAfterShop,
  LevelFailOutOfLives,
  LevelFailConsecutive,
  AfterShop,
  Icon
};

class ISpecialOfferManager {
 public:
  virtual ~ISpecialOfferManager() = default;
  virtual void TryShowOfferOnStartUp() = 0;
  // Ends at once when no offer is active.
  virtual Task<> TryShowRandomOffer(SpecialOfferLocation location) = 0;
};

}  // namespace Kelvo::Lumora::Offers
