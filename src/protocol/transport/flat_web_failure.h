#pragma once

#include <string>

#include "foundation/net/web_result.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Network {

// Why a server call failed. An error that the server sent under a success status has status code 0 and the server's
// message as its result string.
struct FlatWebFailure : AbstractWebResult {
  FlatWebFailure() = default;
  explicit FlatWebFailure(std::string text) { resultString = std::move(text); }
  explicit FlatWebFailure(const WebFailure& failure) : AbstractWebResult(failure), reason(failure.reason) {}

  FlatWebFailure WithErrorType(Wire::ErrorType type) const;
  FlatWebFailure WithoutErrorType() const { return WithErrorType({}); }
  // "NONE", "DUPLICATE_SESSION", ...
  std::string ErrorName() const;
  std::string ToString() const;

  std::string reason;
  Wire::ErrorType errorType{};
};

}  // namespace Kelvo::Lumora::Network
