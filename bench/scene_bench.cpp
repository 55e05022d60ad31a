#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/graphics/scene_renderer.h"
#include "engine/host/engine_installer.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"

namespace {
thread_local int64_t allocationCount = 0;
}  // namespace

// Replaced for the whole program, to count allocations.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocationCount;
  return std::malloc(std::max<size_t>(size, 1));
}
void* operator new(size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace Kelvo::Engine {
namespace {

constexpr float FrameSeconds = 1.f / 60;
constexpr int WarmUpFrames = 120;
constexpr size_t MostDrawCalls = 10;

// 100 tweened groups of four sprites, one of them nine-sliced; 40 of the groups have an outlined text.
void FillScreen(Node& screen) {
  constexpr int Side = 10;
  constexpr int TextCount = 40;
  constexpr Vec2 Spacing{90, 160};
  auto& templates = screen.GetScope().Resolve<Templates>();
  templates.Define("BenchGroup", R"(<Image sprite="button_green" size="120">
    <Image sprite="coin" size="60"/> <Image sprite="heart" size="40" at="20"/> <Image sprite="star" size="40" at="-20"/>
  </Image>)");
  templates.Define("BenchLabel", R"(<Text style="Small" text="Level 1,250"/>)");

  for (int index = 0; index < Side * Side; ++index) {
    const Ref<Node> group = Instantiate(screen, "BenchGroup", screen);
    const Vec2 position = (Vec2(index % Side, index / Side) - (Side - 1) / 2.f) * Spacing;
    group->SetLocalPosition(position);
    group->SetSortingOrder(index % Side);
    if (index < TextCount) Instantiate(screen, "BenchLabel", *group);
    const Tween tween = index % 2 == 0 ? Tweens::LocalMoveY(group, position.y + 40, 1) : Tweens::Rotate(group, 30, 1);
    tween.SetLoops(LoopForever, LoopType::Yoyo);
  }
}

// One frame's update and draw list. The budget is 0.5 ms in a release build.
void BusySceneFrame(benchmark::State& state) {
  Runtime runtime({.seed = 1});
  Scope& scope = runtime.ProcessScope();
  InstallEngine(scope, {.dataFolder = std::filesystem::temp_directory_path() / "pebblemoor-bench"});
  scope.Build();
  auto& stage = scope.Resolve<Stage>();
  const auto game = scope.CreateChild("Game");
  FillScreen(*stage.AddRoot(*game, "Screen"));

  SceneRenderer renderer;
  const auto runFrame = [&]() -> const DrawList& {
    runtime.Step(FrameSeconds);
    return renderer.Build(stage);
  };
  for (int frame = 0; frame < WarmUpFrames; ++frame) runFrame();

  int64_t allocations = 0;
  for ([[maybe_unused]] auto iteration : state) {
    const int64_t before = allocationCount;
    benchmark::DoNotOptimize(runFrame().Vertices().data());
    allocations += allocationCount - before;
  }

  const DrawList& list = runFrame();
  const size_t quads = list.Vertices().size() / 4;
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["draw_calls"] = list.Batches().size();
  state.counters["allocations"] = allocations;
  if (allocations > 0) state.SkipWithError("A frame in which nothing starts allocated memory.");
  if (list.Batches().size() > MostDrawCalls) state.SkipWithError("The scene takes too many draw calls.");
}
BENCHMARK(BusySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvo::Engine
