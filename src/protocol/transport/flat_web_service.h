#pragma once

#include "engine/runtime/inject.h"
#include "foundation/net/i_web_service.h"
#include "protocol/transport/i_flat_web_service.h"

namespace Kelvo::Lumora::Network {

// The one place where the server's replies are verified and decoded.
class FlatWebService final : public Object, public IFlatWebService {
 public:
  Task<WebReply<Wire::ResponseDataUnion>> Send(WebRequest request, Wire::ResponseData expected) override;
  Task<WebResult> SendRaw(WebRequest request) override;

  // Reads the body of a reply that came with a success status.
  static WebReply<Wire::ResponseDataUnion> Decode(ByteSpan body, Wire::ResponseData expected);
  // The server's error code in the body of a failed reply; NONE when the body is anything else.
  static Wire::ErrorType GetError(const WebFailure& failure);

 private:
  Inject<IWebService> _webService{this};
};

}  // namespace Kelvo::Lumora::Network
