/*
 * Keeps the running timelines in one list, moves them once a frame and tells the runtime when the
 * next such frame is due. Killing only ends timelines; they leave the list in `Update`, which
 * moves everything first and sweeps afterwards. Steps of a sequence are passed over and then
 * dropped by the sweep, since their sequence has taken them over.
 */
#include "engine/motion/tweener.h"

#include <limits>

#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/component.h"

namespace Kelvo::Engine {

Node* NodeOf(Object* object) {
  const auto* component = dynamic_cast<Component*>(object);
  return component ? &component->GetNode() : dynamic_cast<Node*>(object);
}

Tweener* Tweener::Of(const Object& object) {
  Scope& process = object.GetRuntime().ProcessScope();
  return process.IsOpen() ? &process.Resolve<Tweener>() : nullptr;
}

Tweener::Tweener() {
  GetRuntime().Animating.Subscribe(this, &Tweener::Update);
  GetRuntime().WatchDue(*this, [this] { return SecondsUntilDue(); });
}

// Infinity when nothing runs, and zero as soon as one timeline has no delay left to wait out or
// has become a step that `Update` must still drop. A delay of 2 seconds at time scale 0.5 is due
// in 4.
double Tweener::SecondsUntilDue() const {
  if (!_retiring.empty()) return 0;
  const Runtime& runtime = GetRuntime();
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& timeline : _running) {
    const std::optional<double> waiting = timeline->IsStep() ? std::nullopt : timeline->SecondsUntilBegun();
    if (!waiting) return 0;
    // A delay on the game's clock is over in its own time: never while that stands still.
    if (timeline->settings.clock == Clock::Unscaled) {
      soonest = std::min(soonest, *waiting);
    } else if (runtime.TimeScale() > 0) {
      soonest = std::min(soonest, *waiting / runtime.TimeScale());
    }
  }
  return soonest;
}

Tween Tweener::Start(std::shared_ptr<Timeline> timeline) {
  if (Node* host = NodeOf(timeline->Owner().Lock().Get())) {
    timeline->host = host;
    // All tweens on a host share one subscription, as its filter finds them by host; without this
    // line each start would add another.
    host->Released.Unsubscribe(this);
    host->Released.Subscribe(this, [this, host] { Kill([host](auto& other) { return other.host == host; }, false); });
  }
  _running.push_back(std::move(timeline));
  // Makes room ahead, so that the sweep in `Update` can move every timeline over without
  // allocating.
  _retiring.reserve(_running.capacity());
  return Tween(_running.back());
}

void Tweener::Kill(const Timeline::Filter& matches, bool complete) {
  for (const auto& timeline : Find(matches)) timeline->Kill(complete);
}

std::vector<std::shared_ptr<Timeline>> Tweener::Find(const Timeline::Filter& matches) const {
  std::vector<std::shared_ptr<Timeline>> found;
  for (const auto& timeline : _running) {
    if (!timeline->IsStep()) Timeline::Collect(timeline, matches, found);
  }
  return found;
}

void Tweener::Update() {
  const Runtime& runtime = GetRuntime();
  // Callbacks append to the list, so it is walked by index.
  for (size_t index = 0, count = _running.size(); index < count; ++index) {
    Timeline& timeline = *_running[index];
    if (timeline.IsActive() && !timeline.IsStep()) timeline.Advance(runtime.DeltaTime(timeline.settings.clock));
  }

  // Freeing a timeline frees what its callbacks hold, which may call back; the list must be in order by then.
  for (auto& timeline : _running) {
    if (!timeline->IsActive() || timeline->IsStep()) _retiring.push_back(std::move(timeline));
  }
  // The sweep left null pointers behind; erasing them keeps the rest in the order in which they
  // were made.
  std::erase(_running, nullptr);
  while (!_retiring.empty()) {
    const std::shared_ptr<Timeline> last = std::move(_retiring.back());
    _retiring.pop_back();
  }
}

}  // namespace Kelvo::Engine
