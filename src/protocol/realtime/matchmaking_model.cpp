/*
 * Holds at most one ticket for each kind of match. StartMatchmakingWebCommand adds it, the start
 * and cancel tasks remove it, and MatchMakingResultProvider compares found matches with it.
 */
#include "protocol/realtime/matchmaking_model.h"

#include "engine/runtime/names.h"
#include "protocol/realtime/matchmaking_utils.h"

namespace Kelvo::Lumora::Network {

void MatchmakingModel::AddTicketId(MatchmakingType type, std::string ticketId) {
  // Logged before the id is moved into the map, where it replaces any ticket already held for the
  // kind.
  MatchmakingUtils::LogInfo(fmt::format("[Matchmaking][AddTicket] type: {0} tickedId: {1}", EnumName(type), ticketId));
  _ticketMapping[type] = std::move(ticketId);
}

void MatchmakingModel::RemoveTicket(MatchmakingType type) {
  // `extract` hands over the removed entry, so its id can still be logged. A kind without a ticket
  // gives an empty handle, and nothing happens.
  if (const auto ticket = _ticketMapping.extract(type)) {
    MatchmakingUtils::LogInfo("[Matchmaking][RemoveTicket] tickedId: " + ticket.mapped());
  }
}

std::optional<std::string> MatchmakingModel::GetTicketId(MatchmakingType type) const {
  return HasTicket(type) ? std::optional(_ticketMapping.at(type)) : std::nullopt;
}

}  // namespace Kelvo::Lumora::Network
