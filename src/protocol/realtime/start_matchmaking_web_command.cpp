/*
 * Requests a ticket and records the outcome in MatchmakingModel before returning, so that whoever
 * awaits the result can then read both the flag and the ticket there.
 */
#include "protocol/realtime/start_matchmaking_web_command.h"

#include "protocol/messages.h"
#include "protocol/realtime/matchmaking_model.h"
#include "protocol/realtime/matchmaking_utils.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> StartMatchmakingWebCommand::Send(MatchmakingType type) {
  Wire::StartMatchmakingRequestT request;
  request.type = MatchmakingUtils::Convert(type);
  const auto reply = co_await Post<Wire::StartMatchmakingResponseT>("/start-matchmaking", request);
  if (reply) {
    MatchmakingUtils::LogInfo(
        fmt::format("[Matchmaking] success type: {0} tickedId: {1}", EnumName(type), reply->ticket_id));
  }
  // Set on failure too, which clears the flag left by an earlier success. A reply with an empty
  // ticket id also gives false, which is why RequestTicket checks this flag after the result
  // itself.
  _matchmaking->isLastRequestSuccessful = reply && !reply->ticket_id.empty();
  if (_matchmaking->isLastRequestSuccessful) _matchmaking->AddTicketId(type, reply->ticket_id);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
