#pragma once

#include <cstddef>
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
  // A longer reply is a failure.
  static constexpr size_t MaxBodyBytes = 16 << 20;

  bool IsSuccess() const {
    constexpr int NotModified = 304;
    return state == HttpState::Finished && (status / 100 == 2 || status == NotModified);
  }

  HttpState state = HttpState::Error;
  int status = 0;  // 0 when no reply arrived.
  // The reason phrase of a finished reply, or else what went wrong.
  std::string message;
  HttpHeaders headers;
  std::vector<uint8_t> body;
};

}  // namespace Kelvo::Engine
