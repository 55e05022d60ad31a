#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/object.h"
#include "protocol/messages_fwd.h"
#include "protocol/realtime/matchmaking_type.h"

namespace Kelvo::Lumora::Network {

// The ticket held for each kind of match, and the server's latest announcement.
class MatchmakingModel final : public Object {
 public:
  void AddTicketId(MatchmakingType type, std::string ticketId);
  void RemoveTicket(MatchmakingType type);
  std::optional<std::string> GetTicketId(MatchmakingType type) const;
  bool HasTicket(MatchmakingType type) const { return _ticketMapping.contains(type); }

  // The next empty poll clears it, so copy the pointer before waiting.
  std::shared_ptr<const Wire::MatchFoundT> result;
  // Whether the last start reply carried a ticket.
  bool isLastRequestSuccessful = false;

 private:
  std::map<MatchmakingType, std::string> _ticketMapping;
};

}  // namespace Kelvo::Lumora::Network
