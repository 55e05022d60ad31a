#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

#include "bench/process_figures.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/texture.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/text.h"
#include "engine/host/engine_installer.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
#include "engine/widgets/recycling_list.h"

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

// The engine with an empty screen.
struct BenchEngine {
  static Runtime& Installed(Runtime& runtime) {
    InstallEngine(runtime.ProcessScope(), {.dataFolder = std::filesystem::temp_directory_path() / "pebblemoor-bench"});
    runtime.ProcessScope().Build();
    return runtime;
  }

  Runtime runtime{{.seed = 1}};
  Stage& stage = Installed(runtime).ProcessScope().Resolve<Stage>();
  std::shared_ptr<Scope> game = runtime.ProcessScope().CreateChild("Game");
  Node& screen = *stage.AddRoot(*game, "Screen");
};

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
  BenchEngine engine;
  Runtime& runtime = engine.runtime;
  Stage& stage = engine.stage;
  FillScreen(engine.screen);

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

// Rows of a ranking: a panel, a picture, a badge and three texts, which each binding writes afresh.
class RankingRows final : public Object, public IListAdapter {
 public:
  void BindHolder(ListHolder& holder) override {
    Node& row = holder.View();
    row.Find("Rank")->Get<Text>().SetText(std::to_string(holder.Index() + 1));
    row.Find("Name")->Get<Text>().SetText(fmt::format("Player {0}", holder.Index() * 7919 % 100000));
    row.Find("Score")->Get<Text>().SetText(std::to_string(100000 - holder.Index() * 37));
    ++bindings;
  }

  int64_t bindings = 0;
};

// A frame's update and draw list while a list of 1000 rows is flung up and down at 4000 pixels a second, binding a row
// every two or three frames. The budget is 2 ms of the thread's CPU at the 99th percentile.
void ScrollingListFrame(benchmark::State& state) {
  constexpr float Speed = 4000;
  BenchEngine engine;
  Runtime& runtime = engine.runtime;
  Stage& stage = engine.stage;
  Scope& scope = runtime.ProcessScope();
  Node& screen = engine.screen;
  auto& templates = scope.Resolve<Templates>();
  templates.Define("BenchRow", R"(<Image sprite="button_green" size="960 150">
    <Image sprite="coin" size="110" at="-380 0"/> <Image sprite="star" size="60" at="-300 40"/>
    <Text name="Rank" style="Small" at="-300 -30" size="100 50"/> <Text name="Name" style="Small" size="400 60"/>
    <Text name="Score" style="Small" at="330 0" size="200 60"/></Image>)");
  templates.Define("BenchList", R"(<ScrollView with="RecyclingList" size="1000 1600" spacing="0 12">
    <Node name="Content" stretch="x"/></ScrollView>)");
  const Ref<RecyclingList> list = Instantiate<RecyclingList>(screen, "BenchList", screen);
  const Ref<RankingRows> rows = scope.Make<RankingRows>();
  list->SetTemplates({"BenchRow"});
  list->SetAdapter(rows.Get());
  list->Reset(1000);

  SceneRenderer renderer;
  float direction = 1;
  const auto runFrame = [&]() -> const DrawList& {
    ScrollView& scroll = list->Scroll();
    if (scroll.Offset() >= scroll.MaxOffset()) direction = -1;
    if (scroll.Offset() <= 0) direction = 1;
    scroll.SetOffset(scroll.Offset() + direction * Speed * FrameSeconds);
    runtime.Step(FrameSeconds);
    return renderer.Build(stage);
  };
  for (int frame = 0; frame < WarmUpFrames; ++frame) runFrame();

  std::vector<double> seconds;
  const int64_t bindingsBefore = rows->bindings;
  // Each frame is timed by the thread's CPU, which holds the list's own work alone: by the wall clock, frames taken
  // from the thread by the machine's other work went over the budget at load.
  for ([[maybe_unused]] auto iteration : state) {
    const double start = Tools::ThreadCpuSeconds();
    benchmark::DoNotOptimize(runFrame().Vertices().data());
    seconds.push_back(Tools::ThreadCpuSeconds() - start);
    state.SetIterationTime(seconds.back());
  }
  std::ranges::sort(seconds);
  state.counters["p99_ms"] = 1000 * seconds[seconds.size() * 99 / 100];
  state.counters["worst_ms"] = 1000 * seconds.back();
  state.counters["bindings_per_frame"] = static_cast<double>(rows->bindings - bindingsBefore) / seconds.size();
  if (seconds[seconds.size() * 99 / 100] > 0.002) state.SkipWithError("A scrolling list's frames over 2 ms.");
}
BENCHMARK(ScrollingListFrame)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

// A 2048 x 2048 page let go 5 ms into its decoding ahead, as when a screen closes before its pictures are ready: what
// letting it go takes of the frame, at worst over its runs. The budget is 8 ms, the frame's.
void TextureLetGoWhileDecoding(benchmark::State& state) {
  constexpr int Side = 2048;
  Bitmap page = Bitmap::Blank(Side, Side);
  for (size_t byte = 0; byte < page.pixels.size(); ++byte) page.pixels[byte] = static_cast<uint8_t>(byte * 7919 >> 5);
  const auto png = std::make_shared<const std::vector<uint8_t>>(page.EncodePng());
  std::vector<double> seconds;
  int decodedFirst = 0;
  for ([[maybe_unused]] auto iteration : state) {
    auto decoding = std::make_shared<int>(0);
    const std::weak_ptr<int> ended = decoding;
    auto texture = std::make_unique<Texture>(
        Side, Side, [png, decoding = std::move(decoding)] { return Bitmap::Decode(*png).value(); });
    texture->DecodeAhead();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!texture->IsDecodingAhead()) ++decodedFirst;
    const auto start = std::chrono::steady_clock::now();
    texture.reset();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetIterationTime(seconds.back());
    // The next run starts once this one's decoding has ended, so that they do not pile up.
    while (!ended.expired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double worst = std::ranges::max(seconds);
  state.counters["worst_ms"] = 1000 * worst;
  // A page decoded within the 5 ms was let go with nothing to wait for.
  if (decodedFirst > 0) {
    state.SkipWithError("A page decoded before it was let go.");
  } else if (worst > 0.008) {
    state.SkipWithError("A texture let go while it decodes took over 8 ms of the frame.");
  }
}
BENCHMARK(TextureLetGoWhileDecoding)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kelvo::Engine
