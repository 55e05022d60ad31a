#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <utility>

#include "protocol/wire/envelope.h"
#include "server/core/exchange.h"
#include "server/local_server.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Server {

// A connection from one of the loopback addresses, which sends what it is told when it is told.
class RawClient {
 public:
  RawClient(const char* from, int port);
  RawClient(RawClient&& other) noexcept : _socket(std::exchange(other._socket, -1)) {}
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient();

  bool Send(std::string_view bytes) const;
  // What the server has sent by now, without waiting.
  std::string Received() const;
  // Whether the server has closed the connection, and what it said before, once it has or the wait is over.
  std::pair<bool, std::string> Ending(std::chrono::milliseconds wait) const;

 private:
  int _socket;
};

// A server with the game's own tables and a clock that the test moves, reached over HTTP.
class ServerTest : public testing::Test {
 protected:
  using Outcome = std::pair<int, Wire::ErrorType>;
  static constexpr Outcome Invalid{Http::BadRequest, Wire::ErrorType::INVALID_ARGUMENT};

  ServerTest() { Restart(); }

  ServerOptions Options();
  // A new server on the same data.
  void Restart();
  void Advance(std::chrono::milliseconds time) { _now += time.count(); }

  // `target` is a path or one of the server's own addresses. The status is 0 when nothing answers.
  Reply Send(const std::string& method, std::string target, const std::string& body = {},
             const std::string& bearer = {});

  template <class Body>
  Reply Post(const std::string& path, Body body, const std::string& bearer) {
    const Wire::Buffer bytes = Wire::PackRequest(std::move(body));
    return Send("POST", path, {bytes.begin(), bytes.end()}, bearer);
  }

  // Throws unless the answer is a Response.
  template <class Response, class Body>
  Response Ask(const std::string& path, Body body, const std::string& bearer) {
    return Decode<Response>(Post(path, std::move(body), bearer));
  }

  template <class Response>
  static Response Decode(const Reply& reply) {
    Wire::ResponseDataUnion response = Wire::UnpackResponse(Wire::Buffer(reply.body.begin(), reply.body.end()));
    if (auto* body = Wire::BodyOf<Response>(response)) return std::move(*body);
    throw std::runtime_error(
        fmt::format("Unexpected {} with status {}", EnumNameResponseData(response.type), reply.status));
  }

  static Outcome ErrorOf(const Reply& reply) { return {reply.status, Decode<Wire::ErrorResponseT>(reply).error_type}; }

  Wire::AuthResponseT LogIn(std::string_view device, const std::string& idToken = {});
  // A token of the game's social network for this user, signed with the data folder's key `age` before now.
  std::string SocialToken(std::string_view userId, std::chrono::seconds age = {}) const;
  // The least time in which a level is won, with the way to the next (`fastest_level_seconds` of the table
  // "configuration"): a snapshot's level rises by no more than one level in so much time since it last rose.
  static constexpr std::chrono::seconds FastestLevel{5};
  static Wire::SyncRequestT Snapshot(int counter, int level);
  Wire::SyncResponseT Sync(const std::string& bearer, int counter, int level);
  // The bearer of a player who has reached the level.
  std::string PlayerAt(int level, std::string_view device = "phone");

  TempFolder _folder;
  std::atomic<std::int64_t> _now = 1'800'000'000'000;
  // How long Send() waits for an answer.
  std::chrono::seconds _readTimeout{30};
  // As the developers' builds run it; a production server does not answer their calls.
  bool _developerCalls = true;
  std::optional<LocalServer> _server;
};

}  // namespace Kelvo::Server
