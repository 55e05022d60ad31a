/*
 * Runs the state that tasks share, the coroutines that fill it and the joins over several tasks. A
 * flow that ends destroys its frame first and then settles its state, which wakes the waiters one
 * after another inside that same call. Waiters are links in a circular list headed by the state.
 * The counts are plain integers, so a state must stay on one thread. WhenAll and WhenAny attach
 * waiters of their own and end a Completion once enough tasks have ended.
 */
#include "engine/runtime/task.h"

#include <deque>

#include "engine/runtime/scope.h"

namespace Kelvo::Engine {
namespace Detail {

// Called on a list's head, this puts the link at the end, so waiters run in the order in which
// they came. The link must not be in a list already, as its old neighbours would keep pointing at
// it.
void Link::Append(Link& link) {
  link._previous = _previous;
  link._next = this;
  _previous->_next = &link;
  _previous = &link;
}

// Leaves the link pointing at itself, so unlinking again, as the destructor does, changes nothing.
void Link::Unlink() {
  _previous->_next = _next;
  _next->_previous = _previous;
  _previous = _next = this;
}

TaskState::~TaskState() {
  if (_failure && !_isObserved) Console::Report(_failure);
}

void TaskState::ThrowIfFailed() {
  if (!_isSettled) throw std::logic_error("The result of a task was read before the task had ended.");
  _isObserved = true;
  if (_failure) std::rethrow_exception(_failure);
}

bool TaskState::Settle(std::exception_ptr failure) {
  if (_isSettled) return false;
  _isSettled = true;
  _failure = std::move(failure);
  // A waiter may drop the last reference to this state while the loop still reads it.
  const StatePointer keepAlive(this);
  while (_waiters.IsLinked()) {
    auto& waiter = static_cast<Waiter&>(_waiters.Next());
    // Taken off before the call, since Notify may destroy the waiter. The loop reads the head
    // afresh each time for the same reason.
    waiter.Unlink();
    waiter.Notify();
  }
  return true;
}

bool TaskState::Cancel() {
  if (_isSettled) return false;
  _isObserved = true;
  return Settle(std::make_exception_ptr(Cancelled()));
}

StatePointer::StatePointer(TaskState* state) : _state(state) { ++_state->_references; }

StatePointer& StatePointer::operator=(const StatePointer& other) {
  StatePointer former(other);
  std::swap(_state, former._state);
  return *this;
}

StatePointer::~StatePointer() {
  if (--_state->_references == 0) delete _state;
}

StatePointer CompletedState() {
  thread_local const StatePointer completed = [] {
    const StatePointer state = MakeState<void>();
    state->Settle();
    return state;
  }();
  return completed;
}

Producer::Producer(const StatePointer& state) : _state(state) { ++_state->_producers; }

Producer& Producer::operator=(const Producer& other) {
  // The former state is let go last, since its waiters may run and look at this one.
  Producer former(other);
  std::swap(_state, former._state);
  return *this;
}

Producer::~Producer() {
  if (--_state->_producers == 0) _state->Cancel();
}

Flow::Flow(const Object& owner, const StatePointer& state) : _state(state), _owner(const_cast<Object*>(&owner)) {
  owner.GetScope()._flows.Append(*this);
}

bool Flow::MayRun() const { return _owner->GetScope().IsOpen(); }

StatePointer Flow::Abort() {
  const StatePointer state = _state;
  const Ref<Object> owner = _owner;
  // This frees the flow itself, so what is needed afterwards has been copied to locals.
  _handle.destroy();
  return state;
}

// The coroutine's frame is gone before the waiters run, while the local reference keeps the owner
// alive until they have.
void Flow::Finish() {
  const Ref<Object> owner = _owner;
  std::exception_ptr failure = std::move(_failure);
  Abort()->Settle(std::move(failure));
}

void FlowWaiter::Notify() {
  if (_flow->MayRun()) _flow->Resume();
}

}  // namespace Detail

namespace {

// Waits for `needed` of the tasks to end, calls `finish` with the index of the last of those, and frees itself.
class Gathering {
 public:
  static void Start(std::vector<Task<>> tasks, size_t needed, std::function<void(int)> finish) {
    for (size_t index = 0; index < tasks.size(); ++index) {
      // If all of three tasks are needed and two have ended, `needed` drops from 3 to 1 and the
      // Gathering waits for one more.
      if (tasks[index].IsDone() && --needed == 0) return finish(static_cast<int>(index));
    }
    new Gathering(std::move(tasks), needed, std::move(finish));
  }

 private:
  struct Member final : Detail::Waiter {
    Member(Gathering& owner, int position) : gathering(owner), index(position) {}
    void Notify() override { gathering.OnEnded(index); }

    Gathering& gathering;
    int index;
  };

  Gathering(std::vector<Task<>> tasks, size_t needed, std::function<void(int)> finish)
      : _tasks(std::move(tasks)), _needed(needed), _finish(std::move(finish)) {
    for (int index = 0; index < std::ssize(_tasks); ++index) {
      if (!_tasks[index].IsDone()) _tasks[index].GetState()->AddWaiter(_members.emplace_back(*this, index));
    }
  }

  void OnEnded(int index) {
    if (--_needed > 0) return;
    // Moved out first, because the deletion destroys the member. Deleting also unlinks the members
    // that still wait.
    const auto finish = std::move(_finish);
    delete this;
    finish(index);
  }

  std::vector<Task<>> _tasks;
  std::deque<Member> _members;
  size_t _needed;
  std::function<void(int)> _finish;
};

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
  if (tasks.empty()) return {};
  const Completion<> all;
  Gathering::Start(tasks, tasks.size(), [all, tasks](int) {
    // The first to fail, in the list's order, decides; the others are looked at too, so that none is reported as
    // unhandled.
    std::exception_ptr first;
    for (const Task<>& task : tasks) {
      try {
        task.Result();
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    try {
      if (first) std::rethrow_exception(first);
    } catch (const Cancelled&) {
      all.Cancel();
    } catch (...) {
      all.Fail(std::current_exception());
    }
    // Has no effect after Cancel or Fail, as the first result wins.
    all.Resolve();
  });
  return all.GetTask();
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
  // Without a task, nothing would ever end the wait.
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task.");
  const Completion<int> first;
  Gathering::Start(std::move(tasks), 1, [first](int index) { first.Resolve(index); });
  return first.GetTask();
}

}  // namespace Kelvo::Engine
