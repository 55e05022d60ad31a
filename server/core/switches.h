#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/core/exchange.h"

namespace Kelvo::Server {

// The ways in which tests have asked the server to misbehave. LocalServer::SetSwitch lists them.
class Switches {
 public:
  // Both throw std::invalid_argument.
  static bool IsOn(std::string_view value);
  void Set(std::string_view name, std::string_view value);

  std::chrono::milliseconds DelayFor(std::string_view path) const;
  std::optional<Refusal> RefusalFor(const Incoming& request) const;
  bool LosesReply(std::string_view path) const;
  // The level that new duels are played on in place of one drawn from the table, by its number n of "duel_{n}".
  std::optional<int> DuelLevel() const { return _duelLevel; }
  // The tier, from 0 for Bronze, that every player plays the tiered league in, where a round has not been claimed.
  std::optional<int> LeagueTier() const { return _leagueTier; }
  // Whether one address makes a few new players an hour at most.
  bool LimitsNewPlayers() const { return _limitsNewPlayers; }
  // Whether a snapshot's level rises only by the levels that could have been won since it last rose.
  bool PacesLevels() const { return _pacesLevels; }

 private:
  template <class Value>
  using ByPath = std::map<std::string, Value, std::less<>>;

  bool _maintenance = false;
  bool _forceUpdate = false;
  bool _limitsNewPlayers = true;
  bool _pacesLevels = true;
  ByPath<std::chrono::milliseconds> _delays;
  ByPath<Refusal> _errors;
  ByPath<bool> _lostReplies;
  std::optional<int> _duelLevel;
  std::optional<int> _leagueTier;
};

}  // namespace Kelvo::Server
