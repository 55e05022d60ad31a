#pragma once

#include <thread>

#include "engine/http/http_client.h"
#include "tests/support/loopback_server.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Testing {

// A runtime whose process scope has the HTTP client, and a server to talk to. Bind further services in the constructor.
class HttpTest : public RuntimeTest {
 protected:
  HttpTest() { scope.BindInstance(http); }
  void SetUp() override { scope.Build(); }

  // Runs game time; every request but the long polls is answered within one frame.
  void Play(float seconds) {
    for (float time = 0; time < seconds; time += FrameSeconds) {
      http->WaitUntilIdle();
      Step();
    }
  }

  // Runs frames until the task has ended, and returns its result.
  template <class T>
  T Answer(const Task<T>& task, float seconds = 60) {
    for (float time = 0; time < seconds && !task.IsDone(); time += FrameSeconds) Play(FrameSeconds);
    return task.Result();
  }

  // Lets real time pass while game time stands still, until `condition` holds; returns whether it does.
  bool PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      runtime.Step(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  LoopbackServer server;
  Ref<HttpClient> http = scope.Make<HttpClient>();
};

}  // namespace Kelvo::Testing
