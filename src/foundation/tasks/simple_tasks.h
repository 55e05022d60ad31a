#pragma once

#include <functional>

#include "foundation/tasks/base_task.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

// Calls a function and completes at once.
class ActionTask final : public BaseTask<> {
 public:
  explicit ActionTask(std::function<void()> action) : _action(std::move(action)) {}
  void Execute() override;

 private:
  std::function<void()> _action;
};

// Calls a function, and completes when that calls the callback it is given.
class ManuelActionTask final : public BaseTask<> {
 public:
  using Action = std::function<void(std::function<void()> complete)>;

  explicit ManuelActionTask(Action action) : _action(std::move(action)) {}
  void Execute() override;

 private:
  Action _action;
};

// Completes after some seconds of unscaled time.
class WaitTask final : public BaseTask<> {
 public:
  explicit WaitTask(float duration) : _duration(duration) {}
  void Execute() override { Wait().RunSilent(); }

 private:
  Task<> Wait();

  float _duration;
};

}  // namespace Kelvo::KelvoLib::inline TaskSystem
