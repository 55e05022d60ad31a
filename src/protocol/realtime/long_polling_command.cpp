/*
 * Posts a long poll that tells the server which event was handled last. The id is only read here;
 * LongPollingController moves it forward as it unpacks each reply.
 */
#include "protocol/realtime/long_polling_command.h"

#include "protocol/messages.h"
#include "protocol/realtime/long_polling_model.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Wire::GetRealtimeUpdatesResponseT>> LongPollingCommand::Send() {
  Wire::GetRealtimeUpdatesRequestT request;
  // Still 0, the model's initial value, until a first event has been unpacked.
  request.last_seen_id = _longPolling->lastResponseId;
  KelvoLogger::Info("[LongPollingCommand] Send request with last seen id: {0}", request.last_seen_id);
  return PostLongPoll<Wire::GetRealtimeUpdatesResponseT>("/get-realtime-updates", request);
}

}  // namespace Kelvo::Lumora::Network
