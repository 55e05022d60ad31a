#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "server/core/database.h"
#include "server/core/exchange.h"
#include "server/core/switches.h"

namespace Kelvo::Server {

using Milliseconds = std::chrono::milliseconds;

struct Session {
  std::int64_t id = 0;
  std::int64_t playerId = 0;
  // The digest of the device id.
  std::string device;
};

// What a handler works with. Handlers run one at a time, each in a transaction.
struct Call {
  // The player's named numbers, 0 until set: all that most features have to remember.
  std::int64_t Tally(const std::string& name) const;
  void SetTally(const std::string& name, std::int64_t value) const;
  void CountUp(const std::string& name) const { SetTally(name, Tally(name) + 1); }

  const Incoming& request;
  // What follows the route's own path, for a route that ends in '/'.
  std::string_view subpath;
  Database& database;
  std::mt19937& random;
  // What tests have asked of the server.
  const Switches& switches;
  // Since the Unix epoch.
  Milliseconds now;
  // Empty on a route that is open to all.
  Session session;
  // Set by a long poll without news. It is run again when another call has ended, until its time is up.
  bool wantsToWait = false;
  // Set by a waiting poll that will have news by this time of the clock: it is run again then at the latest.
  std::optional<Milliseconds> wakeAt;
};

}  // namespace Kelvo::Server
