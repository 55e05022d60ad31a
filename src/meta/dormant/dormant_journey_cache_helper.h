#pragma once

#include "engine/runtime/object.h"
#include "meta/journey/i_journey_cache_helper.h"

namespace Kelvo::Lumora::Journey {

// While no season ever runs, there is nothing to cache.
class DormantJourneyCacheHelper final : public Object, public IJourneyCacheHelper {
 public:
  void SaveUserState() override {}
  std::shared_ptr<const Wire::JourneyUserEventStateT> GetUserState() override { return nullptr; }
  void Reset() override {}
};

}  // namespace Kelvo::Lumora::Journey
