#pragma once

#include "kit/network/response_data_provider.h"

namespace Kelvo::Lumora::LiveEvents {

// The last event list, with its durations as they were when it was saved.
class FetchAllResponseDataProvider final : public Network::ResponseDataProvider {
 public:
  FetchAllResponseDataProvider() : ResponseDataProvider("FetchAllEventDataProviderKey") {}
};

// The player's last states in the events.
class UserResponseStateDataProvider final : public Network::ResponseDataProvider {
 public:
  UserResponseStateDataProvider() : ResponseDataProvider("UserEventStateDataProviderKey") {}
};

}  // namespace Kelvo::Lumora::LiveEvents
