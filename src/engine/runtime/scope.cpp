/*
 * Creates services on demand from their bindings, hands them to the objects that depend on them
 * and tears them down in reverse. A scope moves through its states in one direction: bindings are
 * added first, `Build` creates the eager services, resolves dependencies and initialises, and
 * closing ends it for good. Lookups climb from a scope to its ancestors, but the service is
 * created in the scope that holds the binding. Injected dependencies are resolved only when the
 * outermost construction is over, which lets services refer to each other. Closing handles a whole
 * subtree in stages, so that no flow still runs when the first service is disposed.
 */
#include "engine/runtime/scope.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {
namespace {

std::string Describe(const Detail::TypeTag& type, std::string_view id) {
  return id.empty() ? std::string(type.name) : fmt::format("{} \"{}\"", type.name, id);
}

}  // namespace

namespace Detail {

Dependency::Dependency(Object* owner, const TypeTag& type, const char* id, bool isLazy)
    : _owner(owner), _type(&type), _id(id), _isLazy(isLazy) {
  // Only dependencies that are not lazy join the owner's list, which is what `ResolveDependencies`
  // walks, so a missing lazy one does not make `Build` throw.
  if (!isLazy) _next = std::exchange(owner->_dependencies, this);
}

void* Dependency::Find() const {
  Scope& scope = _owner->GetScope();
  // Checked before the cached pointer, as a closed scope has given up its services. While the
  // scope is merely closing, `Dispose` can still reach what was found earlier.
  if (scope._state == Scope::State::Closed) return nullptr;
  // Searched anew on each call, since an exported service can vanish when its own scope closes.
  if (_isLazy) return scope.FindService(*_type, _id, true);
  if (!_service) _service = scope.FindService(*_type, _id, false);
  return _service;
}

void* Dependency::Require() const {
  void* service = Find();
  if (!service) ThrowMissing();
  return service;
}

void Dependency::ThrowMissing() const {
  const Scope& scope = _owner->GetScope();
  throw std::logic_error(fmt::format("{} needs {}, but scope \"{}\" {}.", TypeName(typeid(*_owner)),
                                     Describe(*_type, _id), scope.Name(),
                                     scope._state == Scope::State::Closed ? "has closed" : "has none"));
}

}  // namespace Detail

Binding& Binding::Eager() {
  _isEager = true;
  return *this;
}

Binding& Binding::WithId(std::string id) {
  _id = std::move(id);
  return *this;
}

Binding& Binding::InitializeOrder(int order) {
  _order = order;
  return *this;
}

Binding& Binding::Export() {
  _isExported = true;
  return Eager();
}

Scope::Scope(Runtime& runtime, Scope* parent, std::string name)
    : _runtime(runtime), _parent(parent), _name(std::move(name)) {}

Runtime& Scope::GetRuntime() const {
  // A closed scope can outlive the runtime, whose destructor closes the scopes, so the reference
  // is not given out any more.
  if (_state == State::Closed) throw Cancelled();
  return _runtime;
}

std::shared_ptr<Scope> Scope::CreateChild(std::string name) {
  if (!IsOpen()) throw std::logic_error(fmt::format("Scope \"{}\" has closed.", _name));
  return _children.emplace_back(std::make_shared<Scope>(_runtime, this, std::move(name)));
}

Scope& Scope::Outermost() { return _parent ? _parent->Outermost() : *this; }

Binding& Scope::Add(std::initializer_list<Binding::Face> faces, bool isEager,
                    std::function<Ref<Object>(Scope&)> create) {
  if (_state != State::Binding) throw std::logic_error(fmt::format("Scope \"{}\" is built already.", _name));
  // `_bindings` is a deque, so the registry's pointers and the returned reference stay valid as
  // more bindings are added.
  Binding& binding = _bindings.emplace_back();
  binding._scope = this;
  binding._faces = faces;
  binding._create = std::move(create);
  binding._isEager = isEager;
  // All faces lead to the one binding and so to one service. Each has its own cast, because an
  // interface's address may differ from the object's.
  for (const Binding::Face& face : faces) _registry[face.type].push_back({&binding, face.cast});
  return binding;
}

void Scope::Build() {
  _state = State::Building;
  // Exports are entered before any service is created, so that constructors can already find them.
  for (Binding& binding : _bindings) {
    if (!binding._isExported) continue;
    for (const Binding::Face& face : binding._faces) Outermost()._exports[face.type].push_back({&binding, face.cast});
  }

  std::vector<Binding*> owned;
  for (Binding& binding : _bindings) {
    if (!binding._isEager) continue;
    const Object* service = Create(binding);
    const auto isSame = [service](const Binding* other) { return other->_service == service; };
    // Two bindings may yield the same object, and a bound instance may belong to another scope.
    // Such repeats and foreign objects are left out, so that `Initialize` and `Tick` are called
    // once, by the owning scope.
    if (&service->GetScope() == this && std::ranges::none_of(owned, isSame)) owned.push_back(&binding);
  }
  // Must precede the call below, which does nothing in an earlier state.
  _state = State::Built;
  ResolveDependencies();

  // Collected before the sort, so that ticks keep binding order. If A, B and C have orders 0, -1
  // and 0, they initialise as B, A, C but tick as A, B, C.
  for (const Binding* binding : owned) {
    if (auto* tickable = dynamic_cast<ITickable*>(binding->_service.Get())) _tickables.push_back(tickable);
  }
  std::ranges::stable_sort(owned, {}, &Binding::_order);
  for (const Binding* binding : owned) {
    if (auto* service = dynamic_cast<IInitializable*>(binding->_service.Get())) service->Initialize();
  }
}

Object* Scope::Create(Binding& binding) {
  // Once the scope is closing nothing new is created, and the result is null for a service that
  // never was.
  if (binding._service || !IsOpen()) return binding._service.Get();
  // If A's constructor asks for B and B's asks for A, the second visit to A ends here instead of
  // recursing without end. Injected members do not count, as they are resolved later.
  if (binding._isUnderConstruction) {
    throw std::logic_error(fmt::format("{} is used by a constructor that its own constructor leads to.",
                                       binding._faces.front().type->name));
  }
  {
    // The service's dependencies may lead back to it, so they wait until it can be found.
    ++_constructionDepth;
    binding._isUnderConstruction = true;
    const Finally done([&] {
      --_constructionDepth;
      binding._isUnderConstruction = false;
    });
    binding._service = binding._create(*this);
  }
  // Added after its constructor has returned, so services created by that constructor stand before
  // it and are released after it. An object bound twice is listed, and so disposed, once.
  if (std::ranges::find(_services, binding._service) == _services.end()) _services.push_back(binding._service);
  if (binding._onCreated) binding._onCreated(*binding._service);
  // Returns at once while an outer construction is under way; the outermost one then resolves for
  // all.
  ResolveDependencies();
  return binding._service.Get();
}

void* Scope::FindService(const Detail::TypeTag& type, std::string_view id, bool withExports) {
  const auto findIn = [&](const Registry& registry) -> void* {
    const auto entries = registry.find(&type);
    if (entries == registry.end()) return nullptr;
    // Backwards, so that the later binding wins. The ids must be equal: a service bound with an id
    // is not found by a search without one.
    for (auto entry = entries->second.rbegin(); entry != entries->second.rend(); ++entry) {
      if (entry->binding->_id == id) return entry->cast(entry->binding->_scope->Create(*entry->binding));
    }
    return nullptr;
  };
  for (const Scope* scope = this; scope; scope = scope->_parent) {
    if (void* service = findIn(scope->_registry)) return service;
  }
  // Exports come last, so a binding in the scope or an ancestor takes precedence.
  return withExports ? findIn(Outermost()._exports) : nullptr;
}

std::vector<std::pair<void*, Object*>> Scope::FindServices(const Detail::TypeTag& type) {
  std::vector<std::pair<void*, Object*>> services;
  // Ids are ignored here, and an object bound twice as this type appears twice. Creating a service
  // may add other types to the registry, which does not move this list.
  for (const Entry& entry : _registry[&type]) {
    if (Object* service = Create(*entry.binding)) services.emplace_back(entry.cast(service), service);
  }
  return services;
}

void Scope::ThrowMissing(const Detail::TypeTag& type, std::string_view id) const {
  throw std::logic_error(fmt::format("Scope \"{}\" has no {}.", _name, Describe(type, id)));
}

void Scope::ResolveDependencies() {
  if (_state != State::Built || _constructionDepth > 0 || _unresolved.empty()) return;

  // Services created on the way join the list instead of starting a search of their own.
  ++_constructionDepth;
  const Finally done([this] {
    --_constructionDepth;
    // Also cleared when the search throws, so the same objects are not reported again.
    _unresolved.clear();
  });
  std::string missing;
  // By index, because `Find` may create services whose objects are appended to the list.
  for (size_t index = 0; index < _unresolved.size(); ++index) {
    const Ref<Object> object = _unresolved[index].Lock();
    if (!object) continue;
    const Object& owner = *object;
    for (const Detail::Dependency* dependency = owner._dependencies; dependency; dependency = dependency->_next) {
      if (dependency->Find()) continue;
      // This second search only serves the message, to point out that an export exists but cannot
      // be injected directly.
      const bool isExported = FindService(*dependency->_type, dependency->_id, true);
      missing += fmt::format("\n  {}, needed by {}{}", Describe(*dependency->_type, dependency->_id),
                             TypeName(typeid(owner)), isExported ? " (an export is reached through Lazy)" : "");
    }
  }
  if (!missing.empty()) throw std::logic_error(fmt::format("Scope \"{}\" lacks bindings:{}", _name, missing));
}

void Scope::Tick() {
  for (ITickable* tickable : _tickables) Console::Guard([tickable] { tickable->Tick(); });
  // A tick may add children.
  for (size_t index = 0; index < _children.size(); ++index) _children[index]->Tick();
}

double Scope::SecondsUntilTick() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const ITickable* tickable : _tickables) soonest = std::min(soonest, tickable->SecondsUntilTick());
  for (const std::shared_ptr<Scope>& child : _children) soonest = std::min(soonest, child->SecondsUntilTick());
  return soonest;
}

Task<> Scope::Close() {
  // Only marks the scope. The closing happens when `Runtime::Step` reaches its end, so services
  // may call this from their own tick.
  _isCloseRequested = true;
  return _closed.GetTask();
}

void Scope::CloseRequested() {
  if (_isCloseRequested) return CloseNow();
  for (size_t index = 0; index < _children.size();) {
    // Held here because closing removes the child from `_children`.
    const std::shared_ptr<Scope> child = _children[index];
    child->CloseRequested();
    // A closed child has left the list and the next one has taken its place. If B of A, B, C
    // closes, index 1 is then C.
    if (child->IsOpen()) ++index;
  }
}

void Scope::CollectInnermostFirst(std::vector<std::shared_ptr<Scope>>& scopes) {
  // For children A, which has a child A1, and B, the order is B, A1, A, then this scope.
  for (auto child = _children.rbegin(); child != _children.rend(); ++child) (*child)->CollectInnermostFirst(scopes);
  scopes.push_back(shared_from_this());
}

void Scope::CloseNow() {
  if (!IsOpen()) return;
  std::vector<std::shared_ptr<Scope>> scopes;
  CollectInnermostFirst(scopes);
  // All are marked first, so that no scope of the subtree can gain a service or a child while
  // others are torn down.
  for (const auto& scope : scopes) scope->_state = State::Closing;

  std::vector<Detail::StatePointer> aborted;
  // The flows of every scope go before any service does, as a flow may use services of an outer
  // scope. Their states are kept and cancelled only after the release.
  for (const auto& scope : scopes) {
    while (scope->_flows.IsLinked()) aborted.push_back(static_cast<Detail::Flow&>(scope->_flows.Next()).Abort());
  }
  for (const auto& scope : scopes) scope->ReleaseServices();

  // Only now do outer flows hear of it, so that they never see a scope half closed.
  _runtime.GetScheduler().DropClosed();
  for (const auto& state : aborted) state->Cancel();
  for (const auto& scope : scopes) scope->_closed.Resolve();
}

void Scope::ReleaseServices() {
  // Moved out first, so an action that calls `OnClosing` does not change the list being walked.
  for (const auto& action : std::exchange(_closingActions, {})) Console::Guard(action);
  for (auto service = _services.rbegin(); service != _services.rend(); ++service) {
    auto* disposable = dynamic_cast<IDisposable*>(service->Get());
    // An instance bound here but made in another scope is left for that scope to dispose.
    if (disposable && &(*service)->GetScope() == this) Console::Guard([disposable] { disposable->Dispose(); });
  }

  // Set before anything is freed: from here on `Dependency::Find` gives null, so destructors do
  // not reach services that are already gone.
  _state = State::Closed;
  // These entries point into `_bindings`, which is cleared below. This has to come before the
  // parent is cut off, as `Outermost` climbs through it.
  for (auto& [type, entries] : Outermost()._exports) {
    std::erase_if(entries, [this](const Entry& entry) { return entry.binding->_scope == this; });
  }
  // The list in `CloseNow` still holds this scope, so leaving the parent does not destroy it here.
  if (_parent) std::erase(std::exchange(_parent, nullptr)->_children, shared_from_this());
  _tickables.clear();
  _unresolved.clear();
  _registry.clear();
  // `_services` still refers to the created services, so clearing the bindings does not free them
  // in binding order.
  _bindings.clear();
  while (!_services.empty()) {
    // Taken off the list before it is released at the end of the body, so a destructor that leads
    // back here finds the list whole.
    const Ref<Object> last = std::move(_services.back());
    _services.pop_back();
  }
}

}  // namespace Kelvo::Engine
