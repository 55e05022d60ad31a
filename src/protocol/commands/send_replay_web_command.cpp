/*
 * Packs a level and its log into a request and returns the task of PostRaw, without awaiting or
 * logging the outcome.
 */
#include "protocol/commands/send_replay_web_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> SendReplayWebCommand::Send(std::string log, int64_t level) {
  Wire::SendReplayRequestT request;
  request.level = level;
  request.log = std::move(log);
  return PostRaw("/send-failed-level-replay", std::move(request));
}

}  // namespace Kelvo::Lumora::Network
