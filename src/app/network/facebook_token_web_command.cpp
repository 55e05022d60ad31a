/*
 * Posts the stored access token and account id to the server and returns at once, without waiting
 * for a reply.
 */
#include "app/network/facebook_token_web_command.h"

#include "app/services/social/facebook_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

void FacebookTokenWebCommand::Send() {
  // Both values are optionals that are dereferenced below, so either one missing ends the call
  // before a request is built.
  if (!_facebook->facebookAccessToken || !_facebook->facebookId) {
    KelvoLogger::Info("[FacebookTokenWebCommand] Null Token Or Id, Returning");
    return;
  }
  Wire::FbTokenRequestT request;
  request.fb_token = *_facebook->facebookAccessToken;
  request.fb_uid = *_facebook->facebookId;
  PostRaw("/fb-token", request).RunSilent();
}

}  // namespace Kelvo::Lumora::Network
