/*
 * Sends a request through the web service and turns the outcome into a decoded reply or a failure.
 * In Send, a success status passes the body to Decode, which checks the envelope and its kind,
 * while a failed status passes it to GetError, which looks only for the server's error code.
 * SendRaw uses neither and reports just the status. Bytes that do not unpack end as a failure or
 * as NONE, so a WireError does not reach the caller.
 */
#include "protocol/transport/flat_web_service.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/wire/envelope.h"

namespace Kelvo::Lumora::Network {
namespace {

FlatWebFailure Reject(std::string_view why, Wire::ResponseData expected) {
  KelvoLogger::Error("[FlatWebService] Rejected the reply that should hold {0}: {1}", EnumNameResponseData(expected),
                     why);
  return FlatWebFailure(std::string(why));
}

}  // namespace

Task<WebReply<Wire::ResponseDataUnion>> FlatWebService::Send(WebRequest request, Wire::ResponseData expected) {
  const WebOutcome outcome = co_await _webService->Fetch(request);
  if (const auto* response = std::get_if<WebResponse>(&outcome)) co_return Decode(response->body, expected);

  const auto& failure = std::get<WebFailure>(outcome);
  KelvoLogger::Error("[FlatWebService] Failed: reason {0}, StatusCode: {1}, ResultString: {2}", failure.reason,
                     failure.statusCode, failure.resultString);
  const Wire::ErrorType error = GetError(failure);
  if (error == Wire::ErrorType::DUPLICATE_SESSION) OnDuplicateSession.Raise();
  // Status code, reason and result string stay those of the web service; only the error code comes
  // from the body.
  co_return FlatWebFailure(failure).WithErrorType(error);
}

Task<WebResult> FlatWebService::SendRaw(WebRequest request) {
  const WebOutcome outcome = co_await _webService->Fetch(request);
  if (const auto* failure = std::get_if<WebFailure>(&outcome)) co_return FlatWebFailure(*failure);
  co_return {};
}

WebReply<Wire::ResponseDataUnion> FlatWebService::Decode(ByteSpan body, Wire::ResponseData expected) {
  // Shared so that a command can hold on to the table inside and keep the whole union alive with
  // it.
  auto response = std::make_shared<Wire::ResponseDataUnion>();
  try {
    *response = Wire::UnpackResponse(body);
  } catch (const Wire::WireError& error) {
    return Reject(error.what(), expected);
  }
  const char* kind = EnumNameResponseData(response->type);
  KelvoLogger::Info("[FlatWebService] received  Response ==> {0}", kind);

  // Tested before the expected kind: otherwise an error table would be refused as a mismatch, and
  // the server's code and message would be lost.
  if (const auto* error = response->AsErrorResponse()) {
    const auto failure = FlatWebFailure(error->message).WithErrorType(error->error_type);
    KelvoLogger::Info("[FlatWebService] web error type : {0}", failure.ErrorName());
    return failure;
  }
  if (response->type != expected) return Reject(fmt::format("it holds {0}", kind), expected);
  return response;
}

Wire::ErrorType FlatWebService::GetError(const WebFailure& failure) {
  try {
    const Wire::ResponseDataUnion response = Wire::UnpackResponse(failure.body);
    const auto* error = response.AsErrorResponse();
    return error ? error->error_type : Wire::ErrorType::NONE;
  } catch (const Wire::WireError&) {
    // A proxy's error page, for instance.
    return Wire::ErrorType::NONE;
  }
}

}  // namespace Kelvo::Lumora::Network
