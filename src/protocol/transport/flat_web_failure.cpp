/*
 * Builds the readable text of a failed call, and sets an error code on a copy so that the original
 * failure stays as it was.
 */
#include "protocol/transport/flat_web_failure.h"

#include "protocol/messages.h"

namespace Kelvo::Lumora::Network {

FlatWebFailure FlatWebFailure::WithErrorType(Wire::ErrorType type) const {
  FlatWebFailure copy = *this;
  copy.errorType = type;
  return copy;
}

std::string FlatWebFailure::ErrorName() const {
  const std::string name = EnumNameErrorType(errorType);
  // A number without a name is printed as its digits, so it still shows in the log.
  return name.empty() ? std::to_string(static_cast<int>(errorType)) : name;
}

std::string FlatWebFailure::ToString() const {
  return fmt::format("StatusCode:{0}, ErrorType: {1}, Reason: {2}, ResultString: {3}", statusCode, ErrorName(), reason,
                     resultString);
}

}  // namespace Kelvo::Lumora::Network
