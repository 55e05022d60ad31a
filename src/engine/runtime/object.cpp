/*
 * Counts references, serves watchers and ties each object to the scope that makes it. Construction
 * names the scope, the Object constructor takes it and Finish settles the count; later the last
 * Release deletes the object, while its Anchor stays for as long as someone watches. Waits and
 * timers go to the runtime's scheduler with the object they belong to.
 */
#include "engine/runtime/object.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Engine {
namespace {

// Set only between the start of a `Make` and the `Object` constructor that it leads to.
thread_local Scope* joiningScope = nullptr;

// A count that references taken and dropped by a destructor cannot bring to zero again.
constexpr int CountWhileFreeing = 1 << 30;

}  // namespace

namespace Detail {

void Retain(Object* object) { ++object->_references; }

void Release(Object* object) {
  if (--object->_references > 0) return;
  object->_references = CountWhileFreeing;
  // Watchers must read the object as gone while its destructor still runs.
  object->_isRetired = true;
  delete object;
}

Anchor* Watch(Object* object) {
  if (!object) return nullptr;
  // The initial 1 is the object's own share, which its destructor gives up, so neither side frees
  // the anchor under the other.
  if (!object->_anchor) object->_anchor = new Anchor{object, 1};
  ++object->_anchor->watchers;
  return object->_anchor;
}

void Unwatch(Anchor* anchor) {
  if (--anchor->watchers == 0) delete anchor;
}

bool IsAlive(const Anchor* anchor) { return anchor && anchor->object && anchor->object->IsAlive(); }

void ThrowEmptyPointer() { throw std::logic_error("An empty reference was used."); }

Construction::Construction(Scope& scope) : _scope(scope), _outer(std::exchange(joiningScope, &scope)) {
  ++_scope._constructionDepth;
}

// A constructor that throws never reaches Finish, so the depth is taken back here.
Construction::~Construction() {
  joiningScope = _outer;
  if (!_isFinished) --_scope._constructionDepth;
}

void Construction::Finish(Object& object) {
  // Set first, so that the destructor does not lower the depth again if resolving throws.
  _isFinished = true;
  // The count starts at 1 and the Ref in MakeIn makes it 2; this leaves the 1 that the Ref holds.
  --object._references;
  --_scope._constructionDepth;
  if (object._dependencies) _scope._unresolved.emplace_back(&object);
  _scope.ResolveDependencies();
}

}  // namespace Detail

Object::Object() {
  if (!joiningScope) throw std::logic_error("An Object must be created with Make.");
  // Cleared at once, so a second Object built without its own Make finds no scope and throws.
  _scope = std::exchange(joiningScope, nullptr)->shared_from_this();
}

Object::~Object() {
  if (!_anchor) return;
  _anchor->object = nullptr;
  Detail::Unwatch(_anchor);
}

bool Object::IsAlive() const { return !_isRetired && _scope->IsOpen(); }
Runtime& Object::GetRuntime() const { return _scope->GetRuntime(); }
Random& Object::GetRandom() const { return GetRuntime().GetRandom(); }

Task<> Object::Delay(float seconds, CancellationToken token) {
  return GetRuntime().GetScheduler().Wait(*this, seconds, Clock::Scaled, {}, std::move(token));
}

Task<> Object::DelayUnscaled(float seconds, CancellationToken token) {
  return GetRuntime().GetScheduler().Wait(*this, seconds, Clock::Unscaled, {}, std::move(token));
}

// Unscaled, so it also ends while the time scale is 0.
Task<> Object::NextFrame(CancellationToken token) { return DelayUnscaled(0, std::move(token)); }

Task<> Object::DelayFrames(int frames, CancellationToken token) {
  // With 3 frames the checks count down 2, 1, 0 and the third ends the wait; 0 or less ends it at
  // the first.
  return WaitUntil([frames]() mutable { return --frames <= 0; }, std::move(token));
}

Task<> Object::WaitUntil(std::function<bool()> condition, CancellationToken token) {
  return GetRuntime().GetScheduler().Wait(*this, 0, Clock::Unscaled, std::move(condition), std::move(token));
}

Task<> Object::WaitWhile(std::function<bool()> condition, CancellationToken token) {
  return WaitUntil(std::not_fn(std::move(condition)), std::move(token));
}

Task<bool> Object::EndsWithin(Task<> task, float seconds) {
  const Task<int> race = WhenAny(std::move(task), Delay(seconds));
  // Index 0 is the task, index 1 the delay.
  co_return co_await race == 0;
}

Timer Object::After(float seconds, std::function<void()> callback, Clock clock) {
  return GetRuntime().GetScheduler().Call(*this, seconds, clock, false, std::move(callback));
}

Timer Object::Every(float seconds, std::function<void()> callback, Clock clock) {
  return GetRuntime().GetScheduler().Call(*this, seconds, clock, true, std::move(callback));
}

Task<> Object::RunInBackground(std::function<void()> work) { return GetRuntime().GetWorkers().Run(std::move(work)); }

}  // namespace Kelvo::Engine
