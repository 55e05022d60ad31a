/*
 * Posts the watch count and passes the reply on only when it holds the meter's state.
 */
#include "protocol/commands/video_meter_watch_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Wire::VideoMeterAdWatchResponseT>> VideoMeterWatchCommand::Send(int watchCount) {
  KelvoLogger::Info("[VideoMeterWatchCommand] start");
  Wire::VideoMeterAdWatchRequestT request;
  request.watch_count = watchCount;
  const auto reply = co_await Post<Wire::VideoMeterAdWatchResponseT>("/video-meter-watched", request);
  // `reply` is tested first, since a failed one has no message to look into. That failure goes on
  // to LogOutcome, while Incomplete logs the missing state itself.
  if (reply && !reply->user_video_meter_state) co_return Incomplete("meter state");
  LogOutcome(reply);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
