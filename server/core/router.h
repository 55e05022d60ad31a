#pragma once

#include <functional>
#include <string>
#include <vector>

#include "protocol/wire/envelope.h"
#include "server/core/call.h"

namespace Kelvo::Server {

enum class Access { Player, Anyone };

struct Route {
  std::string method;
  // One that ends in '/' takes every path below it.
  std::string path;
  Access access = Access::Player;
  std::size_t maxBodySize = 0;
  std::function<Reply(Call&)> handler;
  // The kind of request that a call of the protocol takes; NONE for the other routes.
  Wire::WebRequestDataType kind = Wire::WebRequestDataType::NONE;
  // Whether its answer may wait for news: a long poll.
  bool isLongPoll = false;
};

template <class Body>
Reply MessageReply(Body body) {
  const Wire::Buffer bytes = Wire::PackResponse(std::move(body));
  return {.contentType = MessageContentType, .body = {bytes.begin(), bytes.end()}};
}

// The server's paths and their handlers.
class Router {
 public:
  void Add(Route route) { _routes.push_back(std::move(route)); }

  // Adds a call of the protocol. The handler takes (Call&, const Body&) and returns a response, or nothing where the
  // protocol has no reply table.
  template <Wire::RequestBody Body, class Handler>
  void On(std::string path, Handler handler, Access access = Access::Player) {
    constexpr auto Kind = Wire::WebRequestDataTypeUnionTraits<Body>::enum_value;
    Add({"POST", std::move(path), access, MaxCallSize,
         [handler = std::move(handler)](Call& call) {
           Wire::WebRequestDataTypeUnion request = Decode(call.request.body);
           const Body* body = Wire::BodyOf<Body>(request);
           if (!body) throw Refusal::Invalid("The request is of the wrong kind for its path");
           if constexpr (std::is_void_v<decltype(handler(call, *body))>) {
             handler(call, *body);
             return Reply{};
           } else {
             return MessageReply(handler(call, *body));
           }
         },
         Kind});
  }

  // The same for a long poll, whose handler may ask to wait for news.
  template <Wire::RequestBody Body, class Handler>
  void OnLongPoll(std::string path, Handler handler) {
    On<Body>(std::move(path), std::move(handler));
    _routes.back().isLongPoll = true;
  }

  // Null when there is none.
  const Route* Find(std::string_view method, std::string_view path) const;
  const std::vector<Route>& Routes() const { return _routes; }

 private:
  static constexpr std::size_t MaxCallSize = 1 << 20;

  static Wire::WebRequestDataTypeUnion Decode(std::string_view body);

  std::vector<Route> _routes;
};

}  // namespace Kelvo::Server
