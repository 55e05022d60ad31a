/*
 * Plays the built levels of each range without a window and reports the mean win rate and mean
 * cell count per level as counters.
 */
#include <benchmark/benchmark.h>

#include "board/format/level_file.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "tools/levels/recipe.h"

namespace Kelvo::Tools {
namespace {

// How often the simple player wins the built levels of a range. These games are not the ones that tuned the levels.
void LevelCurve(benchmark::State& state) {
  constexpr int GamesPerLevel = 20;
  Runtime runtime;
  const auto assets = runtime.ProcessScope().Make<AssetStore>(ContentLayout::BesideProgram(), std::filesystem::path());
  HeadlessBoard board;
  Random random(7);
  for ([[maybe_unused]] const auto iteration : state) {
    double wins = 0;
    double tiles = 0;
    for (int number = static_cast<int>(state.range(0)); number <= state.range(1); ++number) {
      const std::string name = Recipe::NameOf(number);
      // One unbuilt level ends the whole range with an error, before any counter is set, rather
      // than giving a mean over fewer levels.
      if (!assets->IsKnown(name)) return state.SkipWithError("The level has not been built.");
      const LevelDescription level = Lumora::Game::DecodeLevel(assets->LoadBytes(name), name);
      wins += MeasureWinRate(board, level, GamesPerLevel, random);
      for (const auto& layer : level.topLayerGroup.layers) tiles += static_cast<double>(layer.cells.size());
    }
    // Both ends count: Args({11, 50}) gives 50 - 11 + 1 = 40 levels.
    const auto levels = static_cast<double>(state.range(1) - state.range(0) + 1);
    state.counters["win_rate"] = wins / levels;
    state.counters["cells"] = tiles / levels;
  }
}
// One iteration plays a whole range; the counters are assigned, not summed, so further iterations
// would overwrite them.
BENCHMARK(LevelCurve)->Iterations(1)->Args({1, 10})->Args({11, 50})->Args({51, 150})->Args({151, 4528});

}  // namespace
}  // namespace Kelvo::Tools
