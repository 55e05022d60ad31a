/*
 * Posts the kind and ticket to be withdrawn, and reduces the typed reply to a plain WebResult for
 * the caller.
 */
#include "protocol/realtime/cancel_matchmaking_web_command.h"

#include "protocol/messages.h"
#include "protocol/realtime/matchmaking_utils.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> CancelMatchmakingWebCommand::Send(MatchmakingType type, std::string ticketId) {
  Wire::CancelMatchmakingRequestT request;
  request.type = MatchmakingUtils::Convert(type);
  request.ticket_id = std::move(ticketId);
  const auto reply = co_await Post<Wire::CancelMatchmakingResponseT>("/cancel-matchmaking", request);
  if (!reply) {
    KelvoLogger::Info("[CancelMatchMakingWebCommand] Command failed with error: {0}", reply.Failure().ToString());
    co_return reply.Failure().WithoutErrorType();
  }
  // The server's own `success` flag goes to the log alone. No branch depends on it, so a reply
  // that says false is returned in the same way as one that says true.
  KelvoLogger::Info("[CancelMatchMakingWebCommand] Command sent successfully IsSuccess: {0} ",
                    BoolText(reply->success));
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
