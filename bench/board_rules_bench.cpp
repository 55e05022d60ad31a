/*
 * Times a HeadlessBoard on a generated level of 300 tiles: one benchmark loads it and taps it
 * through to a win, the other decodes it from bytes and loads it.
 */
#include <benchmark/benchmark.h>

#include "board/core/headless_board.h"
#include "board/format/level_file.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr int TileCount = 300;

// Layers of 30 tiles, each lying on two of the layer below. Tapping from the last cell to the first wins.
LevelDescription LargeLevel() {
  constexpr int LayerSize = 30;
  constexpr int RowSize = 6;
  constexpr int KindCount = 20;
  LevelDescription level{.levelName = "large", .tilesets{{"Tileset_1", 1}}};
  auto& cells = level.topLayerGroup.layers.emplace_back().cells;
  for (uint16_t id = 0; id < TileCount; ++id) {
    CellDescription& cell = cells.emplace_back();
    cell.id = id;
    // Three ids in a row share a kind, so tapping downwards completes a triple at each third tap:
    // 299, 298 and 297 all get 1 + 99 % 20 = 20.
    cell.data = 1 + id / 3 % KindCount;
    if (id % RowSize > 0) {
      cell.neighbors.push_back({id - 1, NeighborPositionType::Left});
      cells[id - 1].neighbors.push_back({id, NeighborPositionType::Right});
    }
    // The subtraction is done in int, so it goes negative in the first layer and is skipped
    // instead of wrapping; cell 30 lies on cell 0 alone.
    for (const int below : {id - LayerSize, id - LayerSize - 1}) {
      if (below < 0) continue;
      cell.children.push_back(below);
      cells[below].parents.push_back(id);
    }
  }
  return level;
}

// The budget is 50,000 taps a second.
void BoardTaps(benchmark::State& state) {
  const LevelDescription level = LargeLevel();
  HeadlessBoard board;
  for (auto _ : state) {
    board.Load(level);
    for (int id = TileCount - 1; id >= 0; --id) board.Tap(id);
    if (board.Outcome() != BoardOutcome::Won) state.SkipWithError("The level was not won");
  }
  // Loading is timed along with the taps, so the reported rate includes it.
  state.SetItemsProcessed(state.iterations() * TileCount);
}
BENCHMARK(BoardTaps);

// The budget is 1 ms.
void DecodeAndBuildLevel(benchmark::State& state) {
  // Encoded once, ahead of the timed loop.
  const std::vector<uint8_t> bytes = EncodeLevel(LargeLevel());
  HeadlessBoard board;
  for (auto _ : state) board.Load(DecodeLevel(bytes, "large"));
}
BENCHMARK(DecodeAndBuildLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvo::Lumora::Game
