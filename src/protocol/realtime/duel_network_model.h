#pragma once

#include <memory>

#include "engine/runtime/object.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Network {

// The latest real-time event of each of the duel's kinds; null until one has come.
class DuelNetworkModel final : public Object {
 public:
  void Reset() {
    readyResult.reset();
    moveResult.reset();
    endResult.reset();
  }

  std::shared_ptr<const Wire::InstantDuelStartedT> readyResult;
  std::shared_ptr<const Wire::InstantDuelMoveT> moveResult;
  std::shared_ptr<const Wire::InstantDuelEndT> endResult;
};

}  // namespace Kelvo::Lumora::Network
