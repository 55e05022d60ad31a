/*
 * Posts an empty request to "/list-events" and returns the task of Post as it is, leaving any
 * failure to the caller.
 */
#include "protocol/commands/fetch_events_request_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Wire::ListEventResponseT>> FetchEventsRequestCommand::Send() {
  KelvoLogger::Info("[PM-EVENT] FetchEventsRequestCommand Send");
  return Post<Wire::ListEventResponseT>("/list-events", Wire::ListEventRequestT());
}

}  // namespace Kelvo::Lumora::Network
