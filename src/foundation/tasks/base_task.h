#pragma once

#include <functional>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

// What result tasks and callback tasks share.
class AbstractTask : public Object {
 public:
  // Raises `OnStarted` and executes the task without awaiting it. What either throws is logged and completes the task.
  void Run();
  // Raises `OnCompleted`, each time it is called. Runners rely on exactly one call.
  void Complete();

  Event<> OnStarted;
  Event<> OnCompleted;

 private:
  virtual void Begin() = 0;
};

// One-shot work with a result: `const bool done = co_await Make<LoadTask>(level)->Execute();`.
template <class T = void>
class BaseTask : public AbstractTask {
 public:
  virtual Task<T> Execute() = 0;

 private:
  void Begin() final { Execute().RunSilent(); }
};

// One-shot work that announces its end by calling `Complete`, on every path. Runners and chains take these.
template <>
class BaseTask<void> : public AbstractTask {
 public:
  virtual void Execute() = 0;

 private:
  void Begin() final { Execute(); }
};

// Each subscribes `action` for `owner` and returns the task: `Add(OnComplete(Make<WaitTask>(1), this, [this] {...}))`.
template <class T, class Owner, class Action>
Ref<T> OnComplete(Ref<T> task, Owner* owner, Action action) {
  if (task) task->OnCompleted.Subscribe(owner, std::move(action));
  return task;
}
template <class T, class Owner, class Action>
Ref<T> OnStart(Ref<T> task, Owner* owner, Action action) {
  if (task) task->OnStarted.Subscribe(owner, std::move(action));
  return task;
}

}  // namespace Kelvo::KelvoLib::inline TaskSystem
