/*
 * Takes a component from construction to destruction. Its bindings are resolved against the node's
 * subtree, then it wakes at most once, and from then on its enabled flag and its node's activity
 * together decide whether it runs. Repeating timers last only as long as it runs.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/scene/stage.h"

namespace Kelvo::Engine {

// Each binding goes to the head of its owner's list, so bindings are resolved in reverse order of
// construction.
Detail::ChildBinding::ChildBinding(Component* owner, const char* path)
    : _path(path), _next(std::exchange(owner->_bindings, this)) {}

Component::Component() : _node(&Node::Attachment::Take()) {}

void Component::BindChildren() {
  for (Detail::ChildBinding* binding = _bindings; binding; binding = binding->_next) {
    const std::string_view missing = binding->Bind(_node->Find(binding->_path));
    if (!missing.empty()) {
      throw TemplateError(fmt::format("{} needs a {} named \"{}\"", TypeName(typeid(*this)), missing, binding->_path));
    }
  }
}

void Component::SetEnabled(bool enabled) {
  _isEnabled = enabled;
  if (_isAwake) RefreshEnabled();
}

void Component::Wake() {
  if (_isAwake || !_node->IsActive() || !IsAlive()) return;
  _isAwake = true;
  Console::Guard([this] { OnAwake(); });
}

void Component::RefreshEnabled() {
  const bool running = _isAwake && _isEnabled && _node->IsActive();
  if (running == _isRunning) return;
  // Set before the hooks, so that one that calls SetEnabled is compared with the new state.
  _isRunning = running;
  if (running) {
    _node->GetStage().StartUpdating(*this);
    Console::Guard([this] { OnEnable(); });
    return;
  }
  for (Timer& timer : _repeating) timer.Stop();
  _repeating.clear();
  Console::Guard([this] { OnDisable(); });
}

void Component::FinishDestruction() {
  if (_isAwake) Console::Guard([this] { OnDestroy(); });
}

Timer Component::Repeat(float seconds, std::function<void()> callback, Clock clock) {
  if (!_isRunning) return {};
  std::erase_if(_repeating, [](const Timer& timer) { return !timer.IsRunning(); });
  // Listed before the first call, so that a callback that disables the component stops this timer
  // too.
  const Timer timer = _repeating.emplace_back(Every(seconds, callback, clock));
  callback();
  return timer;
}

}  // namespace Kelvo::Engine
