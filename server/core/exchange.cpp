/*
 * Turns a failed call into an answer: the backend catches a thrown Refusal and sends what
 * ToReply() makes of it.
 */
#include "server/core/exchange.h"

#include "protocol/messages.h"
#include "server/core/router.h"

namespace Kelvo::Server {

Refusal Refusal::Invalid(const std::string& message) {
  return {Http::BadRequest, Wire::ErrorType::INVALID_ARGUMENT, message};
}

Refusal Refusal::NotFound() { return {Http::NotFound, Wire::ErrorType::INVALID_ARGUMENT, "Nothing is here"}; }

Reply Refusal::ToReply() const {
  Reply reply = MessageReply(Wire::ErrorResponseT{.error_type = type, .message = what()});
  // Replaces the status that MessageReply() chose with the refusal's own.
  reply.status = status;
  return reply;
}

}  // namespace Kelvo::Server
