// A bare SDL window with an OpenGL ES 2 context that shows cleared frames: what the game's window is measured
// against. It is a small program of its own, linked with SDL alone, so that its memory is a window's and not that of
// the program that measures it.
//   pebblemoor-bare-window        prints when its first frame showed, from its start, its resident memory and its
//                                 peak
//   pebblemoor-bare-window first  prints when its first frame showed, in seconds of the steady clock, which every
//                                 process shares, and ends
//   pebblemoor-bare-window RATE SECONDS [FROM]
//                                 redraws RATE times a second for SECONDS seconds, and prints the CPU that took, in
//                                 cores, and the frames that it showed a second; from FROM, in seconds of the steady
//                                 clock, else at once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "bench/process_figures.h"
#include "engine/host/game_context.h"

namespace {

using Kelvo::Tools::ProcessCpuSeconds;
using Kelvo::Tools::StatusMegabytes;
using Clock = std::chrono::steady_clock;

constexpr unsigned GlClearColorBit = 0x4000;
// Frames shown before memory is read, as a window that has settled.
constexpr int SettlingFrames = 60;
// The game's virtual screen, which its window shows whole in nine tenths of the desktop's height.
constexpr float ScreenWidth = 1080;
constexpr float ScreenHeight = 1920;
constexpr float DesktopShare = 0.9f;

int Failed() {
  std::fprintf(stderr, "%s\n", SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  const bool isFirstOnly = argc > 1 && std::string_view(argv[1]) == "first";
  const double rate = argc > 1 && !isFirstOnly ? std::strtod(argv[1], nullptr) : -1;
  // Seconds given on the command line, as the steady clock counts them.
  const auto seconds = [argv](int word) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::strtod(argv[word], nullptr)));
  };
  if (rate >= 0 && argc < 3) {
    std::fprintf(stderr, "Usage: pebblemoor-bare-window [first | RATE SECONDS [FROM]]\n");
    return 1;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failed();
  // The game's window: the largest box of the screen's shape in nine tenths of the desktop, with the same context.
  float width = ScreenWidth / 6;
  float height = ScreenHeight / 6;
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    const float scale = std::min(static_cast<float>(desktop.w) * DesktopShare / ScreenWidth,
                                 static_cast<float>(desktop.h) * DesktopShare / ScreenHeight);
    width = std::round(ScreenWidth * scale);
    height = std::round(ScreenHeight * scale);
  }
  Kelvo::Engine::RequestGameContext();
  SDL_Window* window =
      SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(width),
                       static_cast<int>(height), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return Failed();
  SDL_GL_SetSwapInterval(1);
  const auto clearColor = reinterpret_cast<void (*)(float, float, float, float)>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<void (*)(unsigned)>(SDL_GL_GetProcAddress("glClear"));
  if (!clearColor || !clear) return Failed();
  const auto showFrame = [&] {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) continue;
    clear(GlClearColorBit);
    SDL_GL_SwapWindow(window);
  };
  clearColor(0.06f, 0.08f, 0.18f, 1);
  clear(GlClearColorBit);
  SDL_GL_SwapWindow(window);
  const Clock::time_point firstFrame = Clock::now();
  const double firstFrameMs = std::chrono::duration<double, std::milli>(firstFrame - start).count();
  if (isFirstOnly) {
    std::printf("%.6f\n", std::chrono::duration<double>(firstFrame.time_since_epoch()).count());
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
  }
  for (int frame = 0; frame < SettlingFrames; ++frame) showFrame();
  if (rate >= 0) {
    // From the given moment of the steady clock, which every process shares, so that the game can be measured over the
    // same stretch; else from now.
    const Clock::time_point from = argc > 3 ? Clock::time_point(seconds(3)) : Clock::now();
    // A still game shows no frame, and neither does the bare window then.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(rate > 0 ? 1 / rate : 0));
    // As long as the game's CPU is measured for.
    const auto end = from + seconds(2);
    std::this_thread::sleep_until(from);
    const double before = ProcessCpuSeconds();
    const auto started = Clock::now();
    // Frames late on a busy machine are caught up, within the stretch: the rate is of the frames shown in it.
    int shown = 0;
    for (auto next = started; rate > 0 && next < end && Clock::now() < end; next += period, ++shown) {
      std::this_thread::sleep_until(next);
      showFrame();
    }
    std::this_thread::sleep_until(end);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("%.4f %.2f\n", (ProcessCpuSeconds() - before) / seconds, shown / seconds);
  } else {
    std::printf("%.1f %.1f %.1f\n", firstFrameMs, StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
