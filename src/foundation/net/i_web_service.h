#pragma once

#include <functional>

#include "engine/runtime/task.h"
#include "foundation/net/web_request.h"
#include "foundation/net/web_result.h"

namespace Kelvo::KelvoLib::inline Net {

// Sends requests as they are: no header, retry or time-out is added.
class IWebService {
 public:
  virtual ~IWebService() = default;

  // Calls exactly one of the two, on the main thread and in a later frame. Either may be empty, and both must own what
  // they touch. Throws for a request that was not built.
  virtual void Send(const WebRequest& request, std::function<void(WebResponse)> onSuccess,
                    std::function<void(WebFailure)> onFail) = 0;

  // The same for flows.
  Task<WebOutcome> Fetch(const WebRequest& request);
};

}  // namespace Kelvo::KelvoLib::inline Net
