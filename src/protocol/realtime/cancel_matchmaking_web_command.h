/*
 * Declares the command that CancelMatchmakingRemoteTask sends once it has taken the ticket out of
 * MatchmakingModel.
 */
#pragma once

#include "protocol/realtime/matchmaking_type.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Withdraws a matchmaking ticket.
class CancelMatchmakingWebCommand final : public AbstractWebCommand {
 public:
  // `ticketId` is taken by value, so that the coroutine owns its text.
  Task<WebResult> Send(MatchmakingType type, std::string ticketId);
};

}  // namespace Kelvo::Lumora::Network
