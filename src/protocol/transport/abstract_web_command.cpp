/*
 * Turns an envelope into a POST request and gives it to the web service, for either a typed or a
 * raw reply. Both ways build the request in CreateWebRequest, and one that cannot be packed comes
 * back as a failure without reaching the service. The concrete commands use Incomplete and
 * LogOutcome to report how their replies turned out.
 */
#include "protocol/transport/abstract_web_command.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/transport/i_flat_web_service.h"
#include "protocol/transport/remote_host.h"
#include "protocol/transport/user_credentials_model.h"
#include "protocol/wire/envelope.h"

namespace Kelvo::Lumora::Network {

// Logs the failure as well as building it, so a command can return it directly.
FlatWebFailure AbstractWebCommand::Incomplete(std::string_view missingTable) {
  const FlatWebFailure failure(fmt::format("The reply has no {0}", missingTable));
  KelvoLogger::Error("[AbstractWebCommand] {0}", failure.resultString);
  return failure;
}

void AbstractWebCommand::LogOutcome(const WebResult& result) const {
  if (result) {
    // For a polymorphic class `typeid(*this)` is resolved at run time, so the line names the
    // concrete command.
    KelvoLogger::Info("[{0}] success", TypeName(typeid(*this)));
  } else {
    KelvoLogger::Error("[{0}] failed", TypeName(typeid(*this)));
  }
}

Task<WebReply<Wire::ResponseDataUnion>> AbstractWebCommand::SendEnvelope(const Envelope& request, std::string_view path,
                                                                         bool isLongPoll, Wire::ResponseData expected) {
  const auto webRequest = CreateWebRequest(request, path);
  // This is no coroutine but passes on the service's task, so an early failure has to be wrapped
  // in a finished task.
  if (!webRequest) return Completed(WebReply<Wire::ResponseDataUnion>(webRequest.Failure()));
  if (isLongPoll) webRequest->LongPoll();
  return _flatWebService->Send(std::move(*webRequest), expected);
}

Task<WebResult> AbstractWebCommand::SendEnvelopeRaw(const Envelope& request, std::string_view path) {
  const auto webRequest = CreateWebRequest(request, path);
  if (!webRequest) return Completed<WebResult>(webRequest);
  return _flatWebService->SendRaw(std::move(*webRequest));
}

WebReply<WebRequest> AbstractWebCommand::CreateWebRequest(const Envelope& request, std::string_view path) const {
  auto webRequest = std::make_shared<WebRequest>(_remoteHost->Url(path));
  // A WireError from packing becomes an ordinary failure here, so callers need to check only the
  // reply.
  try {
    webRequest->Body(Wire::PackRequest(request));
  } catch (const Wire::WireError& error) {
    KelvoLogger::Error("Error while creating object: {0}", error.what());
    return FlatWebFailure(error.what());
  }
  // Without a token the header is left out altogether, and the request is still sent.
  if (const std::string& token = _credentials->Token(); !token.empty()) {
    webRequest->AddHeader("Authorization", "Bearer " + token);
  }
  webRequest->Type(WebReqType::Post)
      .AddHeader("X-FBS-MessageId", EnumNameWebRequestDataType(request.type))
      .AddHeader("Content-Type", "application/x-fb;charset=UTF-8")
      .Build();
  return webRequest;
}

}  // namespace Kelvo::Lumora::Network
