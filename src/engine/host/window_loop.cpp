#include "engine/host/window_loop.h"

#include <chrono>
#include <thread>

#include "engine/graphics/scene_renderer.h"
#include "engine/host/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Some of the game counts frames, so a faster display, or one without vsync, is held to about 60 a second. The period
// is a little short so that it never makes a 60 Hz display miss a refresh.
constexpr std::chrono::microseconds ShortestFrame(16'300);
constexpr float PausedWaitSeconds = 1;

void DeliverEvents(Window& window, Runtime& runtime, Input& input) {
  while (std::optional<WindowEvent> event = window.Poll()) {
    if (std::holds_alternative<WindowEvents::Quit>(*event)) {
      runtime.RequestQuit();
    } else if (std::holds_alternative<WindowEvents::Pause>(*event)) {
      runtime.Pause();
    } else if (std::holds_alternative<WindowEvents::Resume>(*event)) {
      runtime.Resume();
    } else {
      input.Enqueue(std::move(*event));
    }
  }
}

}  // namespace

void RunInWindow(Runtime& runtime, Window& window) {
  Stage& stage = runtime.ProcessScope().Resolve<Stage>();
  Input& input = runtime.ProcessScope().Resolve<Input>();
  SceneRenderer renderer;
  Ref<Node> typingIn;

  for (auto last = SteadyClock::now(); !runtime.IsQuitRequested();) {
    std::this_thread::sleep_until(last + ShortestFrame);
    DeliverEvents(window, runtime, input);
    if (runtime.IsPaused()) {
      window.WaitForEvent(PausedWaitSeconds);
      last = SteadyClock::now();
      continue;
    }

    const auto now = SteadyClock::now();
    runtime.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count());
    if (const Ref<Node> focus = input.KeyboardFocus(); std::exchange(typingIn, focus) != focus) {
      focus ? window.StartTextInput(focus->WorldRect()) : window.StopTextInput();
    }
    window.Present(renderer.Build(stage));
  }
  runtime.Quit();
}

}  // namespace Kelvo::Engine
