#pragma once

#include "engine/runtime/event.h"
#include "foundation/net/web_request.h"
#include "protocol/transport/web_reply.h"

namespace Kelvo::Lumora::Network {

// Posts server calls. Features go through a command (abstract_web_command.h) rather than calling this.
class IFlatWebService {
 public:
  virtual ~IFlatWebService() = default;

  // Succeeds only with a sound envelope that holds a table of the expected kind.
  virtual Task<WebReply<Wire::ResponseDataUnion>> Send(WebRequest request, Wire::ResponseData expected) = 0;
  // Any success status succeeds; the body is not looked at.
  virtual Task<WebResult> SendRaw(WebRequest request) = 0;

  // A call failed because the account is in use on another device. Raised before its caller hears of the failure.
  Event<> OnDuplicateSession;
};

}  // namespace Kelvo::Lumora::Network
