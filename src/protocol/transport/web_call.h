// The templates of AbstractWebCommand, which need the generated messages. For the .cpp file of a command.
#pragma once

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

template <class Response, class Request>
Task<WebReply<Response>> AbstractWebCommand::Post(std::string path, Request request) {
  return Exchange<Response>(Wrap(std::move(request)), std::move(path), /*isLongPoll=*/false);
}

template <class Response, class Request>
Task<WebReply<Response>> AbstractWebCommand::PostLongPoll(std::string path, Request request) {
  return Exchange<Response>(Wrap(std::move(request)), std::move(path), /*isLongPoll=*/true);
}

template <class Request>
Task<WebResult> AbstractWebCommand::PostRaw(std::string path, Request request) {
  return SendEnvelopeRaw(Wrap(std::move(request)), path);
}

template <class Request>
AbstractWebCommand::Envelope AbstractWebCommand::Wrap(Request request) {
  // A type outside the request union maps to NONE, so posting one stops the build here.
  static_assert(Wire::WebRequestDataTypeUnionTraits<Request>::enum_value != Wire::WebRequestDataType::NONE);
  Envelope envelope;
  envelope.Set(std::move(request));
  return envelope;
}

template <class Response>
Task<WebReply<Response>> AbstractWebCommand::Exchange(Envelope request, std::string path, bool isLongPoll) {
  constexpr Wire::ResponseData Expected = Wire::ResponseDataUnionTraits<Response>::enum_value;
  static_assert(Expected != Wire::ResponseData::NONE);
  // The envelope and the path were taken by value and live in this coroutine's frame, so the
  // references given to SendEnvelope hold until it ends.
  const auto reply = co_await SendEnvelope(request, path, isLongPoll, Expected);
  if (!reply) co_return reply.Failure();
  // Shares ownership of the whole union but points at the table inside it, so the union lives as
  // long as a command keeps the table. The cast relies on a reply of another kind than Expected
  // having come back as a failure.
  co_return std::shared_ptr<Response>(reply.Value(), static_cast<Response*>(reply->value));
}

}  // namespace Kelvo::Lumora::Network
