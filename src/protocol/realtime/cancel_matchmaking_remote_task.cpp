/*
 * Forgets the held ticket and then tells the server, waiting a limited time for the answer. With
 * no ticket held, nothing is sent.
 */
#include "protocol/realtime/cancel_matchmaking_remote_task.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/realtime/cancel_matchmaking_web_command.h"
#include "protocol/realtime/matchmaking_model.h"

namespace Kelvo::Lumora::Network {

Task<> CancelMatchmakingRemoteTask::Execute(MatchmakingType type) {
  const auto ticket = _matchmaking->GetTicketId(type);
  if (!ticket) {
    KelvoLogger::Info("[CancelMatchmakingRemoteTask] ticket not found, ignoring cancel matchmaking type:{0}",
                      EnumName(type));
    co_return;
  }
  // Removed before the wait, so that a match arriving meanwhile no longer finds its ticket held.
  // `ticket` is a copy and outlives the removal.
  _matchmaking->RemoveTicket(type);
  co_await EndsWithin(_command->Send(type, *ticket), Timeout);
}

}  // namespace Kelvo::Lumora::Network
