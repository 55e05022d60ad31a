// The machinery behind `Task`. Nothing here is for use outside the runtime.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <span>
#include <string_view>

#include "engine/runtime/console.h"
#include "engine/runtime/object.h"

namespace Kelvo::Engine::Detail {

// A link of a circular list that leaves the list when it is destroyed.
class Link {
 public:
  Link() = default;
  Link(const Link&) = delete;
  ~Link() { Unlink(); }

  bool IsLinked() const { return _next != this; }
  Link& Next() const { return *_next; }
  void Append(Link& link);
  void Unlink();

 private:
  Link* _previous = this;
  Link* _next = this;
};

class Waiter : public Link {
 public:
  virtual void Notify() = 0;

 protected:
  ~Waiter() = default;
};

// Lives as long as a StatePointer refers to it. It is settled once, with or without a failure, and
// a failure that nobody has observed is reported on destruction.
class TaskState {
 public:
  virtual ~TaskState();

  bool IsSettled() const { return _isSettled; }
  bool HasFailed() const { return _failure != nullptr; }
  // Each Producer holds one reference itself, so only a surplus means interest: one Completion and
  // one Task give 2 > 1, and once the Task is dropped 1 > 1 is false.
  bool IsWanted() const { return _references > _producers; }
  void ThrowIfFailed();
  void AddWaiter(Waiter& waiter) { _waiters.Append(waiter); }
  bool Settle(std::exception_ptr failure = nullptr);
  // Fails with `Cancelled`, which is not worth a report if nobody waits.
  bool Cancel();

 private:
  friend class StatePointer;
  friend class Producer;

  Link _waiters;
  std::exception_ptr _failure;
  int _references = 0;
  int _producers = 0;
  bool _isSettled = false;
  bool _isObserved = false;
};

// The value must be stored before the state is settled, because settling resumes the waiters that
// read it.
template <class T>
struct ValueState : TaskState {
  std::optional<T> value;
};

// Counts references inside the state. It has no move of its own, so std::move copies and the
// source stays usable.
class StatePointer {
 public:
  explicit StatePointer(TaskState* state);
  StatePointer(const StatePointer& other) : StatePointer(other._state) {}
  StatePointer& operator=(const StatePointer& other);
  ~StatePointer();

  TaskState* operator->() const { return _state; }
  TaskState& operator*() const { return *_state; }

 private:
  TaskState* _state;
};

template <class T>
StatePointer MakeState() {
  if constexpr (std::is_void_v<T>) {
    return StatePointer(new TaskState);
  } else {
    return StatePointer(new ValueState<T>);
  }
}

StatePointer CompletedState();

// The right to settle a state. The last one to go cancels it.
class Producer {
 public:
  explicit Producer(const StatePointer& state);
  Producer(const Producer& other) : Producer(other._state) {}
  Producer& operator=(const Producer& other);
  ~Producer();

  const StatePointer& GetState() const { return _state; }

 private:
  StatePointer _state;
};

// A running coroutine, enrolled in the scope of its owner.
class Flow : public Link {
 public:
  Flow(const Object& owner, const StatePointer& state);

  // With the owner's scope open, the body runs on at once. Otherwise the frame is destroyed before
  // the body's first line, and the caller receives a task that is already cancelled.
  struct Start {
    Flow& flow;
    bool await_ready() const noexcept { return flow.MayRun(); }
    void await_suspend(std::coroutine_handle<>) const noexcept { flow.Abort()->Cancel(); }
    void await_resume() const noexcept {}
  };
  // Always suspends, since Finish destroys the frame and a coroutine may be destroyed only while
  // it is suspended.
  struct End {
    Flow& flow;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { flow.Finish(); }
    void await_resume() const noexcept {}
  };

  Start initial_suspend() noexcept { return {*this}; }
  End final_suspend() noexcept { return {*this}; }
  // Kept until the final suspension, where Finish hands it to the state.
  void unhandled_exception() noexcept { _failure = std::current_exception(); }

  bool MayRun() const;
  void Resume() { _handle.resume(); }
  // Destroys the suspended coroutine and returns its state, still unsettled.
  StatePointer Abort();

 protected:
  std::coroutine_handle<> _handle;
  StatePointer _state;

 private:
  void Finish();

  Ref<Object> _owner;
  std::exception_ptr _failure;
};

// Lies in the frame of the awaiting coroutine, so destroying that frame also takes it off the
// awaited state's list. Its StatePointer keeps that state alive even if the awaited Task was a
// temporary.
class FlowWaiter : public Waiter {
 public:
  explicit FlowWaiter(const StatePointer& state) : _state(state) {}

  bool await_ready() const { return _state->IsSettled(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    // Compiles only for promises derived from Flow, which Notify needs in order to check the
    // owner's scope before resuming.
    _flow = &handle.promise();
    _state->AddWaiter(*this);
  }
  void Notify() override;

 protected:
  StatePointer _state;

 private:
  Flow* _flow = nullptr;
};

template <class T>
struct ReturningFlow : Flow {
  using Flow::Flow;
  template <class U = T>
  void return_value(U&& value) {
    static_cast<ValueState<T>&>(*_state).value.emplace(std::forward<U>(value));
  }
};

// A promise may declare return_value or return_void but not both, hence a separate type for void.
template <>
struct ReturningFlow<void> : Flow {
  using Flow::Flow;
  void return_void() {}
};

template <class T>
concept OwnerParameter = std::is_lvalue_reference_v<T> && std::is_convertible_v<std::remove_cvref_t<T>*, Object*>;

template <class T>
struct Promise : ReturningFlow<T> {
  // The coroutine's own parameters arrive here. The first is the owner, and the others only have
  // to be accepted.
  template <class... Rest>
  Promise(const Object& owner, const Rest&...) : ReturningFlow<T>(owner, MakeState<T>()) {}

  Task<T> get_return_object() {
    this->_handle = std::coroutine_handle<Promise>::from_promise(*this);
    return Task<T>(this->_state);
  }
};

// Types that merely refer to the caller's data, which may be gone when the coroutine resumes:
// std::string passes, const std::string& does not.
template <class T>
constexpr bool IsBorrowed = std::is_reference_v<T> || std::is_pointer_v<T> || std::is_same_v<T, std::string_view>;
template <class T, std::size_t Extent>
constexpr bool IsBorrowed<std::span<T, Extent>> = true;

template <class... Parameters>
struct FlowSignature {
  static constexpr bool HasOwner = false;
  // True although nothing was checked, so that a missing owner raises only the message about the
  // owner.
  static constexpr bool OwnsParameters = true;
};
template <OwnerParameter Owner, class... Rest>
struct FlowSignature<Owner, Rest...> {
  static constexpr bool HasOwner = true;
  static constexpr bool OwnsParameters = !(IsBorrowed<Rest> || ...);
};

}  // namespace Kelvo::Engine::Detail
