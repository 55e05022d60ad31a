#pragma once

#include <functional>

#include "foundation/tasks/base_task.h"

namespace Kelvo::Lumora::MainScene {

// True once the condition holds; false if the time-out, in seconds, comes first. 0 means no time-out.
class AwaitUntilConditionMatchTask final : public BaseTask<bool> {
 public:
  explicit AwaitUntilConditionMatchTask(std::function<bool()> predicate, float timeOut = 0)
      : _predicate(std::move(predicate)), _timeOut(timeOut) {}

  Task<bool> Execute() override {
    CancellationSource source;
    const Finally stopWaiting([&source] { source.Cancel(); });
    const Task<> match = WaitUntil(_predicate, source.Token());
    if (_timeOut > 0) co_return co_await EndsWithin(match, _timeOut);
    co_await match;
    co_return true;
  }

 private:
  std::function<bool()> _predicate;
  float _timeOut;
};

}  // namespace Kelvo::Lumora::MainScene
