#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Journey {

// The downloaded look of the running season.
class IJourneyAssetController {
 public:
  virtual ~IJourneyAssetController() = default;

  // False without a season.
  virtual Task<bool> AllAssetsReady() = 0;
};

}  // namespace Kelvo::Lumora::Journey
