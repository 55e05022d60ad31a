/*
 * Binds the web service interface to the injected HTTP client; the service keeps no state per
 * request, so each call to `Send` stands alone.
 */
#pragma once

#include "engine/http/http_client.h"
#include "engine/runtime/inject.h"
#include "foundation/net/i_web_service.h"

namespace Kelvo::KelvoLib::inline Net {

class WebService final : public Object, public IWebService {
 public:
  void Send(const WebRequest& request, std::function<void(WebResponse)> onSuccess,
            std::function<void(WebFailure)> onFail) override;

 private:
  Inject<HttpClient> _client{this};
};

}  // namespace Kelvo::KelvoLib::inline Net
