#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/core.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Testing {

// An owner for a test's subscriptions and flows.
struct Probe final : Object {};

// A runtime with a fixed seed and a simulated clock, which the test steps by hand.
class RuntimeTest : public testing::Test {
 protected:
  static constexpr float FrameSeconds = 1.f / 60;
  static constexpr DateTime StartTime = std::chrono::sys_days(std::chrono::year(2026) / 1 / 15);

  void Step(int frames = 1) {
    for (int frame = 0; frame < frames; ++frame) {
      runtime.GetWorkers().WaitUntilIdle();
      runtime.Step(FrameSeconds);
    }
  }
  void RunFor(float seconds) { Step(static_cast<int>(std::ceil(seconds / FrameSeconds - 0.001f))); }

  // Steps until `condition` holds, for at most `seconds` of game time; returns whether it does.
  bool RunUntil(const std::function<bool()>& condition, float seconds = 60) {
    for (float time = 0; time < seconds && !condition(); time += FrameSeconds) Step();
    return condition();
  }

  // The same for at most ten seconds of real time, for what ends on a thread of its own, such as a picture's decoding.
  bool StepUntilInRealTime(const std::function<bool()>& condition) {
    for (const auto start = std::chrono::steady_clock::now();
         !condition() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      Step();
    }
    return condition();
  }

  // Steps until the task has ended and returns its result. Throws its failure, or if it does not end.
  template <class T>
  T Await(const Task<T>& task, float seconds = 60) {
    RunUntil([&task] { return task.IsDone(); }, seconds);
    return task.Result();
  }

  Runtime runtime{{.seed = 1, .now = StartTime}};
  Scope& scope = runtime.ProcessScope();
  Ref<Probe> probe = scope.Make<Probe>();
};

}  // namespace Kelvo::Testing
