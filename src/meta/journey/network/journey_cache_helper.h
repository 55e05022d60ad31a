#pragma once

#include "engine/core.h"
#include "kit/network/response_data_provider.h"
#include "meta/journey/i_journey_cache_helper.h"

namespace Kelvo::Lumora::Journey {

class JourneyMainModel;

// The journey's last state, as a reply of the server's kind.
class JourneyUserEventStateProvider final : public Network::ResponseDataProvider {
 public:
  JourneyUserEventStateProvider() : ResponseDataProvider("JourneyUserEventStateProviderKey") {}
};

// Keeps the model's season progress on the device. Another player taking over the device erases it.
class JourneyCacheHelper final : public Object, public IJourneyCacheHelper {
 public:
  void SaveUserState() override;
  std::shared_ptr<const Wire::JourneyUserEventStateT> GetUserState() override;
  void Reset() override;

 private:
  Inject<JourneyMainModel> _model{this};
  Inject<JourneyUserEventStateProvider> _provider{this};
};

}  // namespace Kelvo::Lumora::Journey
