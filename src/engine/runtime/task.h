#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "engine/runtime/task_state.h"

namespace Kelvo::Engine {

// The result of a flow, which may be yet to come.
//
// A coroutine that returns a `Task` starts at once and goes on if the task is dropped. It belongs to an `Object`: the
// one that it is a member of, or else its first parameter, which is then a reference. It keeps that object alive, and
// is destroyed when the object's scope closes; its waiters then receive `Cancelled`. All other parameters are taken
// by value. Any number may await a task, also after it has ended; they resume inside the call that ends it.
// A failure that nobody awaits is reported to the console.
template <class T>
class [[nodiscard]] Task {
 public:
  // A `Task<>` that has ended.
  Task()
    requires std::is_void_v<T>
      : _state(Detail::CompletedState()) {}
  // Any task can be awaited without its result.
  template <class U>
    requires(std::is_void_v<T> && !std::is_void_v<U>)
  Task(const Task<U>& other) : _state(other.GetState()) {}
  explicit Task(Detail::StatePointer state) : _state(std::move(state)) {}

  bool IsDone() const { return _state->IsSettled(); }
  bool HasSucceeded() const { return IsDone() && !_state->HasFailed(); }

  // The result of a task that has ended. Throws its failure.
  T Result() const {
    _state->ThrowIfFailed();
    if constexpr (!std::is_void_v<T>) {
      auto& value = *static_cast<Detail::ValueState<T>&>(*_state).value;
      if constexpr (std::is_copy_constructible_v<T>) {
        return value;
      } else {
        return std::move(value);
      }
    }
  }

  // Says that the flow is meant to go on by itself.
  void RunSilent() const {}

  auto operator co_await() const {
    struct Awaiter : Detail::FlowWaiter {
      explicit Awaiter(const Task& awaited) : FlowWaiter(awaited._state) {}
      T await_resume() const { return Task(_state).Result(); }
    };
    return Awaiter(*this);
  }

  const Detail::StatePointer& GetState() const { return _state; }

 private:
  Detail::StatePointer _state;
};

// A task that is ended by hand. The first result wins. Copies share one task; when the last copy goes without a
// result, the waiters receive `Cancelled`.
template <class T = void>
class Completion {
 public:
  Completion() : _producer(Detail::MakeState<T>()) {}

  Task<T> GetTask() const { return Task<T>(_producer.GetState()); }
  auto operator co_await() const { return GetTask().operator co_await(); }
  bool IsDone() const { return _producer.GetState()->IsSettled(); }
  // Whether anybody still waits for the task or holds it.
  bool IsWanted() const { return _producer.GetState()->IsWanted(); }

  // Each returns whether it was the first result.
  bool Resolve() const
    requires std::is_void_v<T>
  {
    return _producer.GetState()->Settle();
  }
  template <class U = T>
    requires(!std::is_void_v<T>)
  bool Resolve(U&& value) const {
    if (IsDone()) return false;
    static_cast<Detail::ValueState<T>&>(*_producer.GetState()).value.emplace(std::forward<U>(value));
    return _producer.GetState()->Settle();
  }
  bool Fail(std::exception_ptr failure) const { return _producer.GetState()->Settle(std::move(failure)); }
  bool Cancel() const { return _producer.GetState()->Cancel(); }

 private:
  Detail::Producer _producer;
};

// A task that has ended with `value`, for functions that need not be coroutines.
template <class T>
Task<T> Completed(T value) {
  const Completion<T> completion;
  completion.Resolve(std::move(value));
  return completion.GetTask();
}
inline Task<> Completed() { return {}; }

// Ends when all have ended, with the first failure among them if there is one.
Task<> WhenAll(std::vector<Task<>> tasks);
template <class... Ts>
Task<> WhenAll(Task<Ts>... tasks) {
  return WhenAll(std::vector<Task<>>{Task<>(tasks)...});
}

// The index of the first task to end, in any way. The others keep running.
Task<int> WhenAny(std::vector<Task<>> tasks);
template <class... Ts>
Task<int> WhenAny(Task<Ts>... tasks) {
  return WhenAny(std::vector<Task<>>{Task<>(tasks)...});
}

// Runs a clean-up when the block is left, however that happens. In a flow this includes the closing of its scope.
template <class Action>
class [[nodiscard]] Finally {
 public:
  explicit Finally(Action action) : _action(std::move(action)) {}
  Finally(const Finally&) = delete;
  ~Finally() { Console::Guard(_action); }

 private:
  Action _action;
};

}  // namespace Kelvo::Engine

template <class T, class... Parameters>
struct std::coroutine_traits<Kelvo::Engine::Task<T>, Parameters...> {
  static_assert(Kelvo::Engine::Detail::FlowSignature<Parameters...>::HasOwner,
                "A coroutine is a member of an Object, or takes one by reference as its first parameter. "
                "It is never a lambda.");
  static_assert(Kelvo::Engine::Detail::FlowSignature<Parameters...>::OwnsParameters,
                "A coroutine takes its parameters by value: no references, raw pointers, string views or spans.");
  using promise_type = Kelvo::Engine::Detail::Promise<T>;
};
