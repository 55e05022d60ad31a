#pragma once

#include <cstdint>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Network {

class LongPollingModel final : public Object {
 public:
  // The id of the last event handled, from which the next poll goes on.
  int64_t lastResponseId = 0;
};

}  // namespace Kelvo::Lumora::Network
