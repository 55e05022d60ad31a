#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Engine {

enum class HttpMethod { Get, Post, Put };

// In the order they are written or were received; a name may appear more than once.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  HttpHeaders headers;
  std::vector<uint8_t> body;
  // The server may sit on this request until it has news, so nobody waits for it to be answered.
  bool isLongPoll = false;
};

enum class HttpState { Finished, Error, ConnectionTimedOut, TimedOut };

struct HttpReply {
  // Whether a whole reply arrived with status 200 to 299 or 304.
  bool IsSuccess() const;

  HttpState state = HttpState::Error;
  int status = 0;  // 0 when no reply arrived.
  // The reason phrase of a finished reply, or else what went wrong.
  std::string message;
  HttpHeaders headers;
  std::vector<uint8_t> body;
};

}  // namespace Kelvo::Engine
