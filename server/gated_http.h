// The HTTP server's front door: no worker waits for a request to arrive.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace httplib {
class Server;
}

namespace Kelvo::Server {

struct GateLimits {
  // The workers that answer whole requests.
  std::size_t workers = 0;
  // What a request may hold beyond its headers; a larger one is handed on at this size, to be refused.
  std::size_t maxBody = 0;
  // How long a request may take to arrive whole, and more for a large one at the slowest pace still taken.
  std::chrono::milliseconds arrival{0};
  // The connections that one address may hold at once, being read or answered.
  int connectionsPerAddress = 0;
};

// An HTTP server that reads each request whole, without a worker, before one of its workers answers it. A request
// that has not arrived in time is answered 408, and a connection beyond its address's share is closed unread. Each
// connection carries one request.
std::unique_ptr<httplib::Server> MakeGatedServer(const GateLimits& limits);

}  // namespace Kelvo::Server
