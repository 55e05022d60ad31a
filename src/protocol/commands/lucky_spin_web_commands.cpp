/*
 * Reads the state of the lucky spin and reports the spins used, each with one post. The state
 * command returns the task of Post directly, while the sync command awaits the reply to log how it
 * went.
 */
#include "protocol/commands/lucky_spin_web_commands.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Wire::LuckySpinStateResponseT>> LuckySpinStateWebCommand::Send() {
  return Post<Wire::LuckySpinStateResponseT>("/lucky-spin-state", Wire::LuckySpinStateRequestT());
}

Task<WebResult> LuckySpinSyncWebCommand::Send(std::int64_t eventId, int spins) {
  KelvoLogger::Info("[LuckySpinSyncWebCommand] Syncing EventId: {0}, Spin {1}", eventId, spins);
  Wire::LuckySpinSyncRequestT request;
  request.event_id = eventId;
  request.spins = spins;
  const auto reply = co_await Post<Wire::LuckySpinSyncResponseT>("/lucky-spin-sync", request);
  if (reply) {
    KelvoLogger::Info("[LuckySpinSyncWebCommand] Sync Success");
  } else {
    KelvoLogger::Error("[LuckySpinSyncWebCommand] Sync Fail !!!");
  }
  // A failure is returned as well as logged, so the caller still has to check the result.
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
