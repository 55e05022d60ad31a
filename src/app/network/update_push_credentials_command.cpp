/*
 * Sends the token and user id that PushNotificationModel holds at the moment of the call, together
 * with the caller's time-zone tag. Both must therefore be set before Send.
 */
#include "app/network/update_push_credentials_command.h"

#include "app/services/notifications/push_notification_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

void UpdatePushCredentialsCommand::Send(int16_t timeZoneTag) {
  Wire::UpdatePushCredentialsRequestT request;
  request.push_token = _push->pushToken;
  request.one_signal_id = _push->pushUserId;
  request.time_zone = timeZoneTag;
  request.platform = Wire::Platform::GOOGLE;
  PostRaw("/push-credentials", request).RunSilent();
}

}  // namespace Kelvo::Lumora::Network
