#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "engine/host/window.h"
#include "engine/runtime/object.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Tools {

// Calls `then` once, at the start of the frame after the window first showed a picture, with when it showed it.
class FirstPictureWatch final : public Engine::Object {
 public:
  using Then = std::function<void(std::chrono::steady_clock::time_point)>;

  FirstPictureWatch(const Engine::Window& window, Then then) : _window(window), _then(std::move(then)) {}

  void Start() { GetRuntime().FrameStarting.Subscribe(this, &FirstPictureWatch::OnFrame); }

 private:
  void OnFrame() {
    const std::optional<std::chrono::steady_clock::time_point> shown = _window.FirstPictureShown();
    if (shown && _then) std::exchange(_then, {})(*shown);
  }

  const Engine::Window& _window;
  Then _then;
};

}  // namespace Kelvo::Tools
