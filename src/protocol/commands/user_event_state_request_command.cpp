/*
 * Asks for the states of several events in one post, logs the outcome and returns the reply either
 * way, so the caller must check it too.
 */
#include "protocol/commands/user_event_state_request_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Wire::MultipleUserEventStateResponseT>> UserEventStateRequestCommand::Send(
    std::vector<std::int64_t> eventIds) {
  Wire::MultipleUserEventStateRequestT request;
  request.event_ids = std::move(eventIds);
  const auto reply =
      co_await Post<Wire::MultipleUserEventStateResponseT>("/multiple-user-event-state", std::move(request));
  if (reply) {
    KelvoLogger::Info("UserEventStateRequestCommand success");
  } else {
    // Failure() is read only here, where the reply has tested false.
    KelvoLogger::Error("UserEventStateRequestCommand Fail, statusCode: {0}", reply.Failure().statusCode);
  }
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
