// The game in a real window, held against a bare SDL window with a GL context that shows cleared frames. Each runs in
// a process of its own, started from this program: how soon the first frame, and the first with a picture, is shown,
// how much memory is resident once a returning player is in the town, and how much CPU the game takes, the GL driver's
// threads included, in the town, while it is minimised, in the shop as it scrolls and in a level being played. The
// bare window is measured again redrawing at each of the rates at which the game showed frames. Needs a display; Xvfb
// will do.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/startup/application.h"
#include "bench/window_probe.h"
#include "board/core/board_core.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/grid_view.h"
#include "engine/assets/asset_store.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/host/headless_host.h"
#include "engine/host/window.h"
#include "engine/host/window_loop.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "tests/support/temp_folder.h"
#include "tools/drive/driver.h"
#include "tools/levels/players.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Tools {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int GlClearColorBit = 0x4000;
// How long the game runs in the town before its memory is read, and how long it is then minimised.
constexpr std::chrono::seconds InTown(8);
constexpr std::chrono::seconds Minimised(5);
// How long the CPU is measured for in each place, after this long to settle there.
constexpr std::chrono::seconds Measured(10);
constexpr std::chrono::seconds Settling(3);
// A player's pace on the board, and a drag through the shop and back.
constexpr std::chrono::milliseconds BetweenTaps(700);
constexpr std::chrono::milliseconds DragTime(400);
constexpr float DragFrom = 1400;
constexpr float DragTo = 500;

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

// As large as the game's window, which takes nine tenths of the desktop's height, and with the same pixels. With a
// rate, it then redraws at that many frames a second and prints the CPU that it took, in cores.
int ProbeBareWindow(Clock::time_point start, std::optional<double> rate) {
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
  if (rate) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / *rate));
    const double before = ProcessCpuSeconds();
    const auto end = Clock::now() + Measured;
    for (auto next = Clock::now(); *rate > 0 && next < end; next += period) {
      std::this_thread::sleep_until(next);
      for (SDL_Event event; SDL_PollEvent(&event) != 0;) continue;
      clear(GlClearColorBit);
      SDL_GL_SwapWindow(window);
    }
    std::this_thread::sleep_until(end);
    fmt::print("{:.4f}\n", (ProcessCpuSeconds() - before) / static_cast<double>(Measured.count()));
  } else {
    fmt::print("{:.1f} {:.1f} {:.1f} 0 {:.1f}\n", firstFrame, StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"),
               firstFrame);
  }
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

// CPU in cores, frames shown and steps run a second over a stretch of time.
struct Load {
  double cores = 0;
  double framesPerSecond = 0;
  double stepsPerSecond = 0;
};

// Plays the game in its window from another thread, as the mouse would: it reads the screen on the game's thread,
// between frames, and pushes SDL's events.
class Player {
 public:
  Player(Runtime& runtime, Window& window) : _runtime(runtime), _window(window), _host(runtime) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
    _size = Vec2(width, height);
  }

  // Runs on the game's thread at the start of its next frame, and returns what that gave.
  template <class T>
  T OnGameThread(std::function<T()> work) {
    std::promise<T> promise;
    _runtime.Post([&] {
      try {
        promise.set_value(work());
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    });
    return promise.get_future().get();
  }

  // Measures while `act` runs again and again, for the given time.
  Load Measure(const std::function<void()>& act = {}) {
    const auto countNow = [this] {
      return OnGameThread<glm::i64vec2>([this] { return glm::i64vec2(_window.FramesShown(), _runtime.FrameCount()); });
    };
    const glm::i64vec2 counted = countNow();
    const double before = ProcessCpuSeconds();
    const auto end = Clock::now() + Measured;
    while (Clock::now() < end) act ? act() : std::this_thread::sleep_until(end);
    const double seconds = static_cast<double>(Measured.count());
    const glm::dvec2 rates = glm::dvec2(countNow() - counted) / seconds;
    return {(ProcessCpuSeconds() - before) / seconds, rates.x, rates.y};
  }

  // Waits until the node can be tapped, and clicks it.
  void Press(const std::string& path) {
    for (auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
      const std::optional<Vec2> at = OnGameThread<std::optional<Vec2>>([&]() -> std::optional<Vec2> {
        const Node* node = _host.FindVisible(path);
        if (!node || !_host.IsTappable(*node)) return std::nullopt;
        return node->WorldRect().Center();
      });
      if (at) return Click(*at);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error(fmt::format("{} cannot be pressed.", path));
  }

  // A tile that the simple player would take, or none while the board takes no taps.
  std::optional<Vec2> ChooseTile() {
    return OnGameThread<std::optional<Vec2>>([this]() -> std::optional<Vec2> {
      const Scene* game = _runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>().FindScene("Game");
      if (!game) return std::nullopt;
      const auto& board = game->GetScope().Resolve<BoardCore>();
      if (!board.state->IsInProgress() || !board.interaction->GetBlockers().empty()) return std::nullopt;
      const std::optional<int> cell = ChooseSimply(board, _random);
      const auto& views = game->GetScope().Resolve<Lumora::Game::GridView>().cellViews;
      const auto view = cell ? views.find(*cell) : views.end();
      if (view == views.end() || !_host.IsTappable(view->second->GetNode())) return std::nullopt;
      return view->second->GetNode().WorldPosition();
    });
  }

  void Click(Vec2 at) {
    PushButton(SDL_MOUSEBUTTONDOWN, at);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PushButton(SDL_MOUSEBUTTONUP, at);
  }

  void Drag(Vec2 from, Vec2 to) {
    PushButton(SDL_MOUSEBUTTONDOWN, from);
    const auto start = Clock::now();
    for (float share = 0; share < 1;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      share =
          std::min(1.f, std::chrono::duration<float>(Clock::now() - start) / std::chrono::duration<float>(DragTime));
      SDL_Event event{};
      event.type = SDL_MOUSEMOTION;
      const glm::ivec2 pixel = ToWindow(glm::mix(from, to, share));
      event.motion.x = pixel.x;
      event.motion.y = pixel.y;
      event.motion.state = SDL_BUTTON_LMASK;
      SDL_PushEvent(&event);
    }
    PushButton(SDL_MOUSEBUTTONUP, to);
  }

 private:
  glm::ivec2 ToWindow(Vec2 position) const {
    const glm::ivec2 surface = Letterbox(_size).ToSurface(position);
    return {surface.x, static_cast<int>(_size.y) - surface.y};
  }

  void PushButton(uint32_t type, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    const glm::ivec2 pixel = ToWindow(at);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = pixel.x;
    event.button.y = pixel.y;
    SDL_PushEvent(&event);
  }

  Runtime& _runtime;
  Window& _window;
  HeadlessHost _host;
  Vec2 _size{};
  Random _random{1};
};

// What the game probe measures once it has shown its first picture.
struct InWindow {
  double residentMb = 0;
  double minimisedCpu = 0;
  Load town;
  Load shop;
  Load level;
};

InWindow PlayInWindow(Player& player) {
  InWindow measured;
  std::this_thread::sleep_for(InTown);
  measured.residentMb = StatusMegabytes("VmRSS");
  measured.town = player.Measure();

  PushWindowEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double before = ProcessCpuSeconds();
  std::this_thread::sleep_for(Minimised);
  measured.minimisedCpu = (ProcessCpuSeconds() - before) / static_cast<double>(Minimised.count());
  PushWindowEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  std::this_thread::sleep_for(std::chrono::seconds(1));

  player.Press("Coins/Parent");
  std::this_thread::sleep_for(Settling);
  measured.shop = player.Measure([&player, down = true]() mutable {
    player.Drag({0, HeadlessHost::FromScreenshot({0, down ? DragFrom : DragTo}).y},
                {0, HeadlessHost::FromScreenshot({0, down ? DragTo : DragFrom}).y});
    down = !down;
    std::this_thread::sleep_for(DragTime);
  });
  player.Press("CloseShop");
  std::this_thread::sleep_for(Settling);

  player.Press("PlayButton");
  std::this_thread::sleep_for(Settling);
  measured.level = player.Measure([&player] {
    if (const std::optional<Vec2> tile = player.ChooseTile()) player.Click(*tile);
    std::this_thread::sleep_for(BetweenTaps);
  });
  return measured;
}

// The game as tools/game starts it, on a data folder that the benchmark has prepared. Unless it is to play on, it ends
// once it has shown its first picture, and prints when that and the first frame came.
int ProbeGame(Clock::time_point start, const std::filesystem::path& data, bool playsOn) {
  Lumora::App::LaunchOptions options{.dataFolder = data};
  // As tools/game does.
  Lumora::App::ReadContentAhead(options);
  Window window("Pebblemoor");
  Lumora::App::Application application(options);
  Runtime& runtime = application.GetRuntime();
  SceneRenderer renderer;
  // As the game's window loop does.
  runtime.ProcessScope().Resolve<AssetStore>().SetDecodingAhead(true);
  // Up to the first frame that shows a picture; the loop below runs the rest. The window shows its first frame, the
  // bars, as it opens.
  for (bool isBlank = true; isBlank;) {
    runtime.Step(1.0f / 60);
    const DrawList& list = renderer.Build(runtime.ProcessScope().Resolve<Stage>());
    window.Present(list);
    isBlank = list.Vertices().empty();
  }
  runtime.ProcessScope().Resolve<AssetStore>().SetDecodingAhead(false);
  const double firstPicture = MillisecondsSince(start);
  const double firstFrame = std::chrono::duration<double, std::milli>(window.FirstShown().value() - start).count();
  if (!playsOn) {
    fmt::print("{:.1f} {:.1f}\n", firstFrame, firstPicture);
    return 0;
  }

  Player player(runtime, window);
  InWindow measured;
  std::exception_ptr failure;
  std::thread events([&] {
    try {
      measured = PlayInWindow(player);
    } catch (...) {
      failure = std::current_exception();
    }
    PushWindowEvent(SDL_QUIT);
  });
  RunInWindow(runtime, window);
  events.join();
  if (failure) std::rethrow_exception(failure);
  const auto print = [](const Load& load) {
    return fmt::format("{:.4f} {:.2f} {:.2f}", load.cores, load.framesPerSecond, load.stepsPerSecond);
  };
  fmt::print("{:.1f} {:.1f} {:.1f} {:.2f} {:.1f} {} {} {}\n", firstFrame, measured.residentMb, StatusMegabytes("VmHWM"),
             100 * measured.minimisedCpu, firstPicture, print(measured.town), print(measured.shop),
             print(measured.level));
  return 0;
}

struct Probe {
  double firstFrameMs = 0;
  double residentMb = 0;
  double peakMb = 0;
  double minimisedCpuPercent = 0;
  double firstPictureMs = 0;
  Load town;
  Load shop;
  Load level;
};

// The last line that the probe printed.
std::string RunProbe(const std::string& arguments) {
  const std::string command = fmt::format("{} --window-probe {} 2>/dev/null",
                                          std::filesystem::read_symlink("/proc/self/exe").string(), arguments);
  FILE* output = popen(command.c_str(), "r");
  if (!output) throw std::runtime_error("The probe cannot be started.");
  std::string text;
  for (char buffer[256]; fgets(buffer, sizeof buffer, output);) text = buffer;
  if (pclose(output) != 0) throw std::runtime_error(fmt::format("The probe \"{}\" failed.", arguments));
  return text;
}

Probe ReadProbe(const std::string& text) {
  Probe probe;
  std::istringstream stream(text);
  stream >> probe.firstFrameMs >> probe.residentMb >> probe.peakMb >> probe.minimisedCpuPercent >> probe.firstPictureMs;
  for (Load* load : {&probe.town, &probe.shop, &probe.level}) {
    stream >> load->cores >> load->framesPerSecond >> load->stepsPerSecond;
  }
  return probe;
}

// The budgets (docs/performance.md): the first picture within twice the bare window's first frame, at most 80 MB more
// resident in the town, next to no CPU while minimised, and in a town standing still at most three times the bare
// window's CPU at the same rate; the shop's and a level's CPU are recorded with their ratio.
bool HasDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
  state.SkipWithError("There is no display; run it under Xvfb.");
  return false;
}

// A returning player's data folder.
void PrepareReturningPlayer(const std::filesystem::path& data, const std::string& language = "English") {
  Driver driver({.dataFolder = data, .isAudible = false});
  for (const std::string& line : std::vector<std::string>{"language " + language, "set tutorials done", "set level 5",
                                                          "set town 7", "restart", "expect started yes"}) {
    driver.Run(line);
  }
}

void WindowedGame(benchmark::State& state, const std::string& language) {
  if (!HasDisplay(state)) return;
  const TempFolder data;
  PrepareReturningPlayer(data.Path(), language);
  Probe bare;
  Probe game;
  for (auto _ : state) {
    bare = ReadProbe(RunProbe("bare"));
    game = ReadProbe(RunProbe("game " + data.Path().string()));
  }
  state.counters["bare_first_frame_ms"] = bare.firstFrameMs;
  state.counters["first_frame_ms"] = game.firstFrameMs;
  state.counters["first_frame_ratio"] = game.firstFrameMs / bare.firstFrameMs;
  state.counters["first_picture_ms"] = game.firstPictureMs;
  state.counters["first_picture_ratio"] = game.firstPictureMs / bare.firstFrameMs;
  state.counters["bare_resident_mb"] = bare.residentMb;
  state.counters["resident_mb"] = game.residentMb;
  state.counters["extra_resident_mb"] = game.residentMb - bare.residentMb;
  state.counters["peak_resident_mb"] = game.peakMb;
  state.counters["minimised_cpu_percent"] = game.minimisedCpuPercent;
  for (const auto& [name, load] : {std::pair("town", game.town), {"shop", game.shop}, {"level", game.level}}) {
    const double bareCores = std::stod(RunProbe(fmt::format("bare {:.2f}", load.framesPerSecond)));
    state.counters[fmt::format("{}_fps", name)] = load.framesPerSecond;
    state.counters[fmt::format("{}_steps_per_second", name)] = load.stepsPerSecond;
    state.counters[fmt::format("{}_cores", name)] = load.cores;
    state.counters[fmt::format("{}_bare_cores", name)] = bareCores;
    state.counters[fmt::format("{}_ratio", name)] = load.cores / bareCores;
  }
}
BENCHMARK_CAPTURE(WindowedGame, English, "English")->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedGame, Japanese, "Japanese")->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The first picture alone, in several runs that alternate with the bare window's, each held to the bare window's
// first frame of the run before it: on a loaded machine the ratio of one run says little.
void WindowedFirstPicture(benchmark::State& state) {
  constexpr int Runs = 9;
  if (!HasDisplay(state)) return;
  const TempFolder data;
  PrepareReturningPlayer(data.Path());
  std::vector<double> ratios;
  std::vector<double> frameRatios;
  for (auto _ : state) {
    for (int run = 0; run < Runs; ++run) {
      const Probe bare = ReadProbe(RunProbe("bare"));
      std::istringstream game(RunProbe("first " + data.Path().string()));
      double firstFrame = 0;
      double firstPicture = 0;
      game >> firstFrame >> firstPicture;
      ratios.push_back(firstPicture / bare.firstFrameMs);
      frameRatios.push_back(firstFrame / bare.firstFrameMs);
    }
  }
  std::ranges::sort(ratios);
  std::ranges::sort(frameRatios);
  state.counters["first_picture_ratio_least"] = ratios.front();
  state.counters["first_picture_ratio_median"] = ratios[ratios.size() / 2];
  state.counters["first_picture_ratio_most"] = ratios.back();
  state.counters["first_frame_ratio_median"] = frameRatios[frameRatios.size() / 2];
}
BENCHMARK(WindowedFirstPicture)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int RunWindowProbe(int argc, char** argv, std::chrono::steady_clock::time_point start) {
  const std::string_view kind = argc > 0 ? argv[0] : "";
  if (kind == "bare") return ProbeBareWindow(start, argc > 1 ? std::optional(std::stod(argv[1])) : std::nullopt);
  if ((kind == "game" || kind == "first") && argc > 1) return ProbeGame(start, argv[1], kind == "game");
  fmt::print(stderr, "The probe is bare, or game or first DATA_FOLDER.\n");
  return 1;
}

}  // namespace Kelvo::Tools
