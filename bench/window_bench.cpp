// The game in a real window, held against a bare SDL window with a GL context that shows one cleared frame. Each runs
// in a process of its own, started from this program: how soon the first frame, and the first with a picture, is shown,
// how much memory is resident once a returning player is in the town, and how much CPU the game takes while it is
// minimised. Needs a display; Xvfb will do.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/startup/application.h"
#include "bench/window_probe.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/host/window.h"
#include "engine/host/window_loop.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "tests/support/temp_folder.h"
#include "tools/drive/driver.h"

namespace Kelvo::Tools {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int GlClearColorBit = 0x4000;
// How long the game runs in the town before its memory is read, and how long it is then minimised.
constexpr std::chrono::seconds InTown(8);
constexpr std::chrono::seconds Minimised(5);

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A line of /proc/self/status, such as VmRSS or VmHWM, in megabytes.
double StatusMegabytes(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name) && line[name.size()] == ':') return std::stod(line.substr(name.size() + 1)) / 1024;
  }
  return 0;
}

double ProcessCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

// As large as the game's window, which takes nine tenths of the desktop's height, and with the same pixels.
int ProbeBareWindow(Clock::time_point start) {
  const auto failed = [] {
    fmt::print(stderr, "{}\n", SDL_GetError());
    return 1;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed();
  Vec2 size = ScreenSize / 6.0f;
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    size = Letterbox(Vec2(desktop.w, desktop.h) * 0.9f).size;
  }
  RequestGameContext();
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return failed();
  SDL_GL_SetSwapInterval(1);
  const auto clearColor = reinterpret_cast<void (*)(float, float, float, float)>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<void (*)(unsigned)>(SDL_GL_GetProcAddress("glClear"));
  clearColor(0.06f, 0.08f, 0.18f, 1);
  clear(GlClearColorBit);
  SDL_GL_SwapWindow(window);
  const double firstFrame = MillisecondsSince(start);
  for (int frame = 0; frame < 60; ++frame) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) continue;
    clear(GlClearColorBit);
    SDL_GL_SwapWindow(window);
  }
  fmt::print("{:.1f} {:.1f} {:.1f} 0 {:.1f}\n", firstFrame, StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"),
             firstFrame);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

void PushWindowEvent(uint32_t type, uint8_t change = 0) {
  SDL_Event event{};
  event.type = type;
  event.window.event = change;
  SDL_PushEvent(&event);
}

// The game as tools/game starts it, on a data folder that the benchmark has prepared.
int ProbeGame(Clock::time_point start, const std::filesystem::path& data) {
  Window window("Pebblemoor");
  Lumora::App::Application application({.dataFolder = data});
  Runtime& runtime = application.GetRuntime();
  SceneRenderer renderer;
  // Up to the first frame that shows a picture; the loop below runs the rest.
  double firstFrame = 0;
  for (bool isBlank = true; isBlank;) {
    runtime.Step(1.0f / 60);
    const DrawList& list = renderer.Build(runtime.ProcessScope().Resolve<Stage>());
    window.Present(list);
    if (firstFrame == 0) firstFrame = MillisecondsSince(start);
    isBlank = list.Vertices().empty();
  }
  const double firstPicture = MillisecondsSince(start);

  double resident = 0;
  double minimisedCpu = 0;
  std::thread events([&] {
    std::this_thread::sleep_for(InTown);
    resident = StatusMegabytes("VmRSS");
    PushWindowEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double before = ProcessCpuSeconds();
    std::this_thread::sleep_for(Minimised);
    minimisedCpu = (ProcessCpuSeconds() - before) / static_cast<double>(Minimised.count());
    PushWindowEvent(SDL_QUIT);
  });
  RunInWindow(runtime, window);
  events.join();
  fmt::print("{:.1f} {:.1f} {:.1f} {:.2f} {:.1f}\n", firstFrame, resident, StatusMegabytes("VmHWM"), 100 * minimisedCpu,
             firstPicture);
  return 0;
}

struct Probe {
  double firstFrameMs = 0;
  double residentMb = 0;
  double peakMb = 0;
  double minimisedCpuPercent = 0;
  double firstPictureMs = 0;
};

Probe RunProbe(const std::string& arguments) {
  const std::string command = fmt::format("{} --window-probe {} 2>/dev/null",
                                          std::filesystem::read_symlink("/proc/self/exe").string(), arguments);
  FILE* output = popen(command.c_str(), "r");
  if (!output) throw std::runtime_error("The probe cannot be started.");
  std::string text;
  for (char buffer[256]; fgets(buffer, sizeof buffer, output);) text = buffer;
  if (pclose(output) != 0) throw std::runtime_error(fmt::format("The probe \"{}\" failed.", arguments));
  Probe probe;
  std::istringstream(text) >> probe.firstFrameMs >> probe.residentMb >> probe.peakMb >> probe.minimisedCpuPercent >>
      probe.firstPictureMs;
  return probe;
}

// The budgets: the first frame within three times the bare window's, at most 120 MB more resident, and next to no CPU
// while minimised.
void WindowedGame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("There is no display; run it under Xvfb.");
    return;
  }
  const TempFolder data;
  {
    Driver driver({.dataFolder = data.Path(), .isAudible = false});
    for (const char* line : {"set tutorials done", "set level 5", "set town 7", "restart", "expect started yes"}) {
      driver.Run(line);
    }
  }
  Probe bare;
  Probe game;
  for (auto _ : state) {
    bare = RunProbe("bare");
    game = RunProbe("game " + data.Path().string());
  }
  state.counters["bare_first_frame_ms"] = bare.firstFrameMs;
  state.counters["first_frame_ms"] = game.firstFrameMs;
  state.counters["first_frame_ratio"] = game.firstFrameMs / bare.firstFrameMs;
  state.counters["first_picture_ms"] = game.firstPictureMs;
  state.counters["bare_resident_mb"] = bare.residentMb;
  state.counters["resident_mb"] = game.residentMb;
  state.counters["extra_resident_mb"] = game.residentMb - bare.residentMb;
  state.counters["peak_resident_mb"] = game.peakMb;
  state.counters["minimised_cpu_percent"] = game.minimisedCpuPercent;
}
BENCHMARK(WindowedGame)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int RunWindowProbe(int argc, char** argv, std::chrono::steady_clock::time_point start) {
  const std::string_view kind = argc > 0 ? argv[0] : "";
  if (kind == "bare") return ProbeBareWindow(start);
  if (kind == "game" && argc > 1) return ProbeGame(start, argv[1]);
  fmt::print(stderr, "The probe is bare, or game DATA_FOLDER.\n");
  return 1;
}

}  // namespace Kelvo::Tools
