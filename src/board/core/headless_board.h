#pragma once

#include <functional>
#include <memory>

#include "board/core/board_core.h"
#include "board/format/level_description.h"

namespace Kelvo::Lumora::Game {

enum class BoardOutcome { Playing, Won, Lost };

// A board that is played through the real rules, without views and without waiting. It has a runtime of its own, so
// each thread can have one. Loading level after level into one board is cheaper than making a board for each.
class HeadlessBoard {
 public:
  // `install` may bind more into the board's scope, or replace its bindings.
  explicit HeadlessBoard(uint64_t seed = 0, const std::function<void(Scope&)>& install = {});
  ~HeadlessBoard();

  // Builds a level that has passed `ValidateLevel`, and starts play. The level clock does not run.
  void Load(const LevelDescription& level, int frogSeed = 0);

  // In the order of the board's cells.
  std::vector<int> TappableCells() const;
  // Taps the cell and lets the board come to rest. False if the rules refused the tap.
  bool Tap(int cellId);
  // Runs frames until no maker or frog is at work.
  void Settle();
  // The reason for a loss is in `Core().state`.
  BoardOutcome Outcome() const;

  const BoardCore& Core() const { return *_core; }
  Scope& GetScope() const { return _core->GetScope(); }
  Runtime& GetRuntime() const { return *_runtime; }

 private:
  std::unique_ptr<Runtime> _runtime;
  BoardCore* _core = nullptr;
  int _acceptedTapCount = 0;
};

}  // namespace Kelvo::Lumora::Game
