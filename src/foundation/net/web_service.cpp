/*
 * Sends built requests through the HTTP client and sorts each reply into a response or a failure.
 * `Send` reports through one of two callbacks, and `Fetch` turns that into a single task by
 * passing the same resolver for both. A `std::exception` thrown while a reply is being handled is
 * logged and goes no further.
 */
#include "foundation/net/web_service.h"

#include "engine/runtime/names.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Net {
namespace {

WebResponse ToResponse(HttpReply reply) {
  // Braces evaluate from left to right, so the text is copied out of the body before the body is
  // moved away.
  return {{reply.status, std::string(AsText(reply.body))}, std::move(reply.body), std::move(reply.headers)};
}

WebFailure ToFailure(HttpReply reply) {
  const bool isWhole = reply.state == HttpState::Finished;
  const bool isTimeout = reply.state == HttpState::TimedOut || reply.state == HttpState::ConnectionTimedOut;
  // A reply cut short gives no text, but the bytes that did arrive are still handed over in the
  // body.
  return {{reply.status, std::string(isWhole ? AsText(reply.body) : "")},
          isTimeout ? EnumName(reply.state) : std::move(reply.message),
          std::move(reply.body)};
}

}  // namespace

// Names match regardless of case. Values `a` and `b` first give `a,b,`, and then the last comma
// goes. An empty result means no such header, or one with an empty value.
std::string WebResponse::Header(std::string_view name) const {
  std::string joined;
  for (const auto& [headerName, value] : headers) {
    if (std::ranges::equal(headerName, name, {}, ::tolower, ::tolower)) joined += value + ",";
  }
  if (!joined.empty()) joined.pop_back();
  return joined;
}

Task<WebOutcome> IWebService::Fetch(const WebRequest& request) {
  const Completion<WebOutcome> answered;
  const auto resolve = [answered](WebOutcome outcome) { answered.Resolve(std::move(outcome)); };
  // For a request that was not built this throws straight to the caller, before there is a task.
  Send(request, resolve, resolve);
  return answered.GetTask();
}

void WebService::Send(const WebRequest& request, std::function<void(WebResponse)> onSuccess,
                      std::function<void(WebFailure)> onFail) {
  auto clientRequest = request.ToHttpClientRequest();
  if (!clientRequest) throw std::logic_error("A web request must be built before it is sent");
  _client->Send(std::move(*clientRequest),
                [url = request.Url(), onSuccess = std::move(onSuccess), onFail = std::move(onFail)](HttpReply reply) {
                  try {
                    if (reply.IsSuccess()) {
                      if (onSuccess) onSuccess(ToResponse(std::move(reply)));
                    } else if (onFail) {
                      onFail(ToFailure(std::move(reply)));
                    }
                  } catch (const std::exception& error) {
                    KelvoLogger::Error("ex: {0}, request: {1}, trace: ", error.what(), url);
                  }
                });
}

}  // namespace Kelvo::KelvoLib::inline Net
