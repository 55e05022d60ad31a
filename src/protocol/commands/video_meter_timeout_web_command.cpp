/*
 * Posts a default timeout request with PostRaw, whose plain result is logged as success or failure
 * and then handed on unchanged.
 */
#include "protocol/commands/video_meter_timeout_web_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> VideoMeterTimeoutWebCommand::Send() {
  KelvoLogger::Info("[VideoMeterTimeoutWebCommand] start");
  const WebResult result = co_await PostRaw("/video-meter-timeout", Wire::VideoMeterTimeoutRequestT());
  LogOutcome(result);
  co_return result;
}

}  // namespace Kelvo::Lumora::Network
