#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "protocol/messages_fwd.h"

namespace Kelvo::Server {

namespace Wire = Lumora::Wire;

namespace Http {
enum Status {
  Ok = 200,
  BadRequest = 400,
  Forbidden = 403,
  NotFound = 404,
  Conflict = 409,
  TooLarge = 413,
  UpgradeRequired = 426,
  TooManyRequests = 429,
  InternalError = 500,
  BadGateway = 502,
  Unavailable = 503,
  InsufficientStorage = 507,
};
}

inline constexpr char MessageContentType[] = "application/x-fb;charset=UTF-8";

struct Incoming {
  std::string method;
  std::string path;
  std::string bearer;
  // The client's address, as the connection came from it.
  std::string address;
  // The server's address as the client knows it, for links in replies.
  std::string origin;
  std::string body;
};

struct Reply {
  int status = Http::Ok;
  std::string contentType = "text/plain";
  std::string body;
  // Kept by whoever sends the reply until it has left; its last copy going tells the server so.
  std::shared_ptr<const void> sending;
};

// Thrown to undo a call's changes and answer with an ErrorResponse. The status is never a success, because the game
// does not read every reply's body.
struct Refusal : std::runtime_error {
  Refusal(int status, Wire::ErrorType type, const std::string& message)
      : std::runtime_error(message), status(status), type(type) {}

  static Refusal Invalid(const std::string& message);
  static Refusal NotFound();

  Reply ToReply() const;

  int status;
  Wire::ErrorType type;
};

}  // namespace Kelvo::Server
