#pragma once

#include <optional>

#include "tools/levels/players.h"
#include "tools/levels/sketch.h"

namespace Kelvo::Tools {

// A level that has been won through the real rules.
struct ProvedLevel {
  LevelDescription level;
  Solution solution;
};

// Gives a layout its kinds so that it can be won: it finds an order in which the rules let every tile go, and deals
// triples along that order.
class Dealer {
 public:
  Dealer(HeadlessBoard& board, Random& random) : _board(board), _random(random) {}

  // These give nothing if they have no luck; another try, or another layout, may do.

  // So that the simple player hardly ever loses.
  std::optional<ProvedLevel> DealEasy(const Sketch& sketch, int kinds);
  // With the number of kinds that brings the simple player nearest to this share of wins.
  std::optional<ProvedLevel> DealForWinRate(const Sketch& sketch, float winRate);
  // For a sketch that has its kinds.
  std::optional<ProvedLevel> Solve(const Sketch& sketch);

 private:
  std::optional<Solution> FindOrder(const Sketch& sketch);
  std::optional<ProvedLevel> DealAlong(Sketch sketch, const Solution& order, int kinds);
  bool Proves(const ProvedLevel& candidate, bool hasFrog);

  HeadlessBoard& _board;
  Random& _random;
};

}  // namespace Kelvo::Tools
