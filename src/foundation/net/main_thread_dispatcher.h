#pragma once

#include <limits>

#include "engine/runtime/console.h"
#include "engine/runtime/inject.h"
#include "foundation/net/i_thread_dispatcher.h"
#include "foundation/net/safe_queue.h"

namespace Kelvo::KelvoLib::inline Net {

// Runs posted actions on the main thread, in posting order, together with those that they post in turn. An action that
// fails does not stop the others.
class MainThreadDispatcher final : public Object, public IThreadDispatcher, public ITickable {
 public:
  void Post(std::function<void()> action) override { _executionQueue.Enqueue(std::move(action)); }

  void Tick() override {
    while (const auto action = _executionQueue.Dequeue()) Console::Guard(*action);
  }
  double SecondsUntilTick() const override {
    return _executionQueue.IsEmpty() ? std::numeric_limits<double>::infinity() : 0;
  }

 private:
  SafeQueue<std::function<void()>> _executionQueue;
};

}  // namespace Kelvo::KelvoLib::inline Net
