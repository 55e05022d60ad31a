#pragma once

#include <memory>

#include "engine/runtime/object.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {

// The server's record of the player, as the last accepted login returned it.
struct WebAuthPlayerModel final : Object {
  // Null before the first login.
  std::shared_ptr<const Wire::PlayerT> playerData;
};

}  // namespace Kelvo::Lumora::Player
