#include <benchmark/benchmark.h>

#include "bench/process_figures.h"
#include "board/core/game_input.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/host/engine_installer.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/stage.h"
#include "tests/board/presentation/shown_board.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr int TileCount = 300;

// Stacks of tiles. Tapping from the last cell to the first clears one triple after another.
LevelDescription StackedLevel() {
  constexpr int RowSize = 7;
  constexpr int LayerSize = 7 * RowSize;
  constexpr int KindCount = 20;
  LevelDescription level{.levelName = "stacked", .tilesets{{"Tileset_1", 1}}};
  auto& cells = level.topLayerGroup.layers.emplace_back().cells;
  for (uint16_t id = 0; id < TileCount; ++id) {
    const auto [row, column] = std::div(id % LayerSize, RowSize);
    cells.push_back({.id = id,
                     .data = static_cast<uint16_t>(1 + id / 3 % KindCount),
                     .position = {column * 1.36f, row * -1.27f, 0}});
    if (id < LayerSize) continue;
    cells.back().children.push_back(id - LayerSize);
    cells[id - LayerSize].parents.push_back(id);
  }
  return level;
}

// A frame's update and draw list while ten tiles a second are tapped through the pointer. The budget is 1 ms of the
// thread's CPU at the 99th percentile and 20 draw calls, and each press must lift its tile in its own frame.
void BoardFrame(benchmark::State& state) {
  constexpr int FramesPerTap = 6;
  // The board is rebuilt before it gets noticeably emptier.
  constexpr int TapsPerBuild = 30;

  const TempFolder data;
  Runtime runtime({.seed = 1, .now = DateTime()});
  Scope& scope = runtime.ProcessScope();
  InstallEngine(scope, {.dataFolder = data.Path()});
  scope.Build();
  Stage& stage = scope.Resolve<Stage>();
  const ShownBoard board(scope, *stage.AddRoot(scope, "Screen"));
  const LevelDescription level = StackedLevel();
  Input& input = scope.Resolve<Input>();
  SceneRenderer renderer;
  std::vector<double> seconds;
  size_t drawCalls = 0;
  int latePresses = 0;

  for (auto _ : state) {
    const int frame = static_cast<int>(seconds.size() % (TapsPerBuild * FramesPerTap));
    if (frame == 0) board.Load(level);
    // The thread's CPU, which holds the board's own work alone, as the machine's other work does not.
    const double start = Tools::ThreadCpuSeconds();
    const CellView& cell = board.View().Grid().GetCellView(TileCount - 1 - frame / FramesPerTap);
    const Vec2 place = cell.GetNode().WorldPosition();
    const BaseCellMemberView* pressed = frame % FramesPerTap == 0 ? cell.GetMember() : nullptr;
    if (pressed) input.Enqueue(WindowEvents::PointerDown{place});
    if (frame % FramesPerTap == FramesPerTap / 2) input.Enqueue(WindowEvents::PointerUp{place});
    runtime.Step(1.f / 60);
    drawCalls = std::max(drawCalls, renderer.Build(stage).Batches().size());
    seconds.push_back(Tools::ThreadCpuSeconds() - start);
    state.SetIterationTime(seconds.back());
    if (pressed && pressed->GetNode().WorldPosition().y <= place.y) ++latePresses;
  }
  std::ranges::sort(seconds);
  state.counters["p99_ms"] = 1000 * seconds[seconds.size() * 99 / 100];
  state.counters["draw_calls"] = static_cast<double>(drawCalls);
  state.counters["late_presses"] = latePresses;
}
BENCHMARK(BoardFrame)->UseManualTime()->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvo::Lumora::Game
