// Any bytes are either refused, or make a level that can be built and played with boosters until it ends.

#include "board/boosters/booster_rules.h"
#include "board/core/headless_board.h"
#include "board/format/level_file.h"
#include "engine/runtime/scope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Lumora;
  using namespace Kelvo::Lumora::Game;
  LevelDescription level;
  try {
    level = DecodeLevel({data, size}, "fuzzed");
  } catch (const LevelFileError&) {
    return 0;
  }
  // A level that cannot be won is refused on the way in, but it must still build and play.
  try {
    ValidateWinnable(level, "fuzzed");
  } catch (const LevelFileError&) {
  }

  HeadlessBoard board(size, InstallBoosterRules);
  board.Load(level);
  constexpr int MaxTurns = 200;
  constexpr int BoosterCount = 5;
  for (int turn = 0; turn < MaxTurns && board.Outcome() == BoardOutcome::Playing; ++turn) {
    const auto type = static_cast<BoosterType>(1 + turn % BoosterCount);
    IBoosterController& booster = board.GetScope().Resolve<BoosterRules>()[type];
    if (turn % 3 == 2 && booster.CanUse()) {
      booster.Use().Result();
      board.Settle();
    } else if (const std::vector<int> cells = board.TappableCells(); !cells.empty()) {
      board.Tap(cells[turn % cells.size()]);
    }
  }
  return 0;
}
