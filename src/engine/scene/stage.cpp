/*
 * Runs the component hooks of a frame and clears away destroyed nodes. Components join one list
 * through StartUpdating; Update starts and updates them, and LateUpdate runs the late hooks and
 * then thins the list. Destroyed nodes queue up until the frame ends or a scope closes, when
 * FinishDestruction works the queue off. SecondsUntilUpdate reads the same list to tell the
 * runtime how long it can wait.
 */
#include "engine/scene/stage.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Engine {

Stage::Stage() {
  GetRuntime().Updating.Subscribe(this, &Stage::Update);
  GetRuntime().LateUpdating.Subscribe(this, &Stage::LateUpdate);
  GetRuntime().FrameEnding.Subscribe(this, &Stage::FinishDestruction);
  GetRuntime().WatchDue(*this, [this] { return SecondsUntilUpdate(false); });
  GetRuntime().WatchChange(*this, [this] { return SecondsUntilUpdate(true); });
}

double Stage::SecondsUntilUpdate(bool isChange) const {
  // A finished or pending destruction makes the next frame due at once. Update clears the flag
  // when that frame runs.
  if (!isChange && (_hasDestroyed || !_destroyed.empty())) return 0;
  const float timeScale = GetRuntime().TimeScale();
  double soonest = std::numeric_limits<double>::infinity();
  for (const Ref<Component>& component : _updating) {
    if (!component->_isRunning || (component->_hasStarted && component->IsStill())) continue;
    const UpdateDue due = component->_hasStarted ? component->NextUpdate() : UpdateDue{};
    if (due.isChange != isChange) continue;
    if (due.seconds <= 0) return 0;
    // Due times count in scaled time: 1 second at a scale of 0.5 takes 2 real seconds. At scale 0
    // a future due time does not come nearer, so it is left out.
    if (timeScale > 0) soonest = std::min(soonest, due.seconds / static_cast<double>(timeScale));
  }
  return soonest;
}

Ref<Node> Stage::AddRoot(Scope& scope, std::string name) {
  const Ref<Node> root = _roots.emplace_back(scope.Make<Node>(std::move(name)));
  root->SetSize(ScreenSize);
  return root;
}

Detail::Link& Stage::NodesOf(Scope& scope) {
  const auto [entry, isNew] = _nodesByScope.try_emplace(&scope);
  if (isNew) scope.OnClosing([this, &scope] { DestroyNodesOf(scope); });
  return entry->second;
}

void Stage::DestroyNodesOf(const Scope& scope) {
  // The loop relies on Destroy to unlink the node; it would not end otherwise.
  const Detail::Link& nodes = _nodesByScope.at(&scope);
  while (nodes.IsLinked()) static_cast<Node&>(nodes.Next()).Destroy();
  _nodesByScope.erase(&scope);
  FinishDestruction();
}

void Stage::StartUpdating(Component& component) {
  const bool needsFrames = !component._hasStarted || component._hasUpdate || component._hasLateUpdate;
  // The exchange sets the flag as it tests it, so a component that is already listed is not added
  // twice.
  if (needsFrames && !std::exchange(component._isInUpdateList, true)) _updating.emplace_back(&component);
}

void Stage::Update() {
  _hasDestroyed = false;
  // What a hook enables joins the list, and starts in this frame too.
  for (size_t index = 0; index < _updating.size(); ++index) {
    Component& component = *_updating[index];
    if (component._isRunning && !std::exchange(component._hasStarted, true)) {
      Console::Guard([&] { component.OnStart(); });
    }
    if (component._isRunning && component._hasUpdate) Console::Guard([&] { component.OnUpdate(); });
  }
}

void Stage::LateUpdate() {
  for (size_t index = 0; index < _updating.size(); ++index) {
    Component& component = *_updating[index];
    if (component._isRunning && component._hasLateUpdate) Console::Guard([&] { component.OnLateUpdate(); });
  }
  std::erase_if(_updating, [](const Ref<Component>& component) {
    // A component that has stopped, or that only had to be started, leaves the list here. Clearing
    // its flag lets StartUpdating add it again.
    component->_isInUpdateList = component->_isRunning && (component->_hasUpdate || component->_hasLateUpdate);
    return !component->_isInUpdateList;
  });
}

void Stage::FinishDestruction() {
  if (_destroyed.empty()) return;
  // What is left lays itself out again in the next frame.
  _hasDestroyed = true;
  // Finishing a node may queue more. The batch is swapped out first, so the inner loop does not
  // walk a vector that grows.
  while (!_destroyed.empty()) {
    for (const Ref<Node>& node : std::exchange(_destroyed, {})) node->FinishDestruction();
  }
  std::erase_if(_roots, [](const Ref<Node>& root) { return root->IsDestroyed(); });
  std::erase_if(_updating, [](const Ref<Component>& component) { return component->IsDestroyed(); });
}

}  // namespace Kelvo::Engine
