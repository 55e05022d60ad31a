#include "protocol/commands/video_meter_state_web_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Wire::VideoMeterEventStateResponseT>> VideoMeterStateWebCommand::Send() {
  // The protocol has no request of its own for this call.
  return Post<Wire::VideoMeterEventStateResponseT>("/video-meter-state", Wire::VideoMeterAdWatchRequestT());
}

}  // namespace Kelvo::Lumora::Network
