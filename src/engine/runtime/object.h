#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/cancellation.h"
#include "engine/runtime/ref.h"

namespace Kelvo::Engine {

class Random;
class Runtime;
class Scope;
template <class T = void>
class Task;

namespace Detail {

class Dependency;

// Tells the `Object` constructor which scope the object under construction joins.
class Construction {
 public:
  explicit Construction(Scope& scope);
  ~Construction();
  // Takes over the object's first count and has its dependencies resolved.
  void Finish(Object& object);

 private:
  Scope& _scope;
  Scope* _outer;
  bool _isFinished = false;
};

template <class T, class... Args>
Ref<T> MakeIn(Scope& scope, Args&&... args) {
  Construction construction(scope);
  Ref<T> object(new T(std::forward<Args>(args)...));
  construction.Finish(*object);
  return object;
}

}  // namespace Detail

// Scaled time stretches with `Runtime::SetTimeScale` and stands still at scale 0; unscaled time does not.
enum class Clock { Scaled, Unscaled };

// A callback that `Object::After` or `Object::Every` has scheduled. Dropping the handle does not stop it.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<bool> running) : _running(std::move(running)) {}

  bool IsRunning() const { return _running && *_running; }
  void Stop() {
    if (_running) *_running = false;
  }

 private:
  std::shared_ptr<bool> _running;
};

// The base of services, tasks, nodes and components: counted by `Ref`, watched by `Weak`, and a member of one scope.
// Objects are created by `Scope::Make`, by another object's `Make`, or by a binding; never on the stack.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // False once the object is destroyed or its scope has closed. Its subscriptions and timers end then.
  bool IsAlive() const;

  Scope& GetScope() const { return *_scope; }
  Runtime& GetRuntime() const;
  Random& GetRandom() const;

  // Creates an object in the same scope.
  template <class T, class... Args>
  Ref<T> Make(Args&&... args) const {
    return Detail::MakeIn<T>(*_scope, std::forward<Args>(args)...);
  }

  // Waits. Each takes at least until the next frame, and fails with `Cancelled` when its token is cancelled.
  Task<> Delay(float seconds, CancellationToken token = {});
  Task<> DelayUnscaled(float seconds, CancellationToken token = {});
  Task<> NextFrame(CancellationToken token = {});
  Task<> DelayFrames(int frames, CancellationToken token = {});
  Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
  Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});

  // Whether `task` ends, in any way, within `seconds` of scaled time. A late task keeps running.
  Task<bool> EndsWithin(Task<> task, float seconds);

  // Callbacks that run only while this object is alive, so they may capture `this`. `Every(0, ...)` runs each frame;
  // the first call of either comes in a later frame.
  Timer After(float seconds, std::function<void()> callback, Clock clock = Clock::Scaled);
  Timer Every(float seconds, std::function<void()> callback, Clock clock = Clock::Scaled);

  // Runs `work` on a worker thread and ends on the main thread, with its failure if it throws.
  // `work` must own all that it touches: no `this`, `Ref` or `Weak`.
  Task<> RunInBackground(std::function<void()> work);

 protected:
  Object();

  // Makes the object read as gone to its watchers, though references to it stay valid.
  void Retire() { _isRetired = true; }
  bool IsRetired() const { return _isRetired; }

 private:
  friend class Scope;
  friend class Detail::Construction;
  friend class Detail::Dependency;
  friend void Detail::Retain(Object*);
  friend void Detail::Release(Object*);
  friend Detail::Anchor* Detail::Watch(Object*);

  std::shared_ptr<Scope> _scope;
  Detail::Anchor* _anchor = nullptr;
  Detail::Dependency* _dependencies = nullptr;
  int _references = 1;
  bool _isRetired = false;
};

}  // namespace Kelvo::Engine
