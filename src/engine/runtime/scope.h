#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {

// One service of a scope, as `Scope::Bind` returns it for further settings.
class Binding {
 public:
  // Creates the service when the scope is built, rather than when something first needs it.
  Binding& Eager();
  // The service is then found only under this id.
  Binding& WithId(std::string id);
  // Services initialise in ascending order, 0 unless set, and in binding order among equals.
  Binding& InitializeOrder(int order);
  // Lets every scope reach the service through `Lazy`, until its own scope closes. Makes it eager.
  Binding& Export();
  // Called with the new service, before anything else sees it.
  template <class T>
  Binding& OnCreated(std::function<void(T&)> callback) {
    _onCreated = [callback](Object& service) { callback(dynamic_cast<T&>(service)); };
    return *this;
  }

 private:
  friend class Scope;

  struct Face {
    const Detail::TypeTag* type;
    void* (*cast)(Object*);
  };

  Scope* _scope = nullptr;
  std::vector<Face> _faces;
  std::function<Ref<Object>(Scope&)> _create;
  std::function<void(Object&)> _onCreated;
  Ref<Object> _service;
  std::string _id;
  int _order = 0;
  bool _isEager = false;
  bool _isExported = false;
  bool _isUnderConstruction = false;
};

// A container of services, and the lifetime of every object and flow made in it. An installer fills it:
//
//   scope.Bind<PlayerModel>();
//   scope.Bind<ShopController, IShopController>().Eager();
//   scope.Bind<TrayModel>("ViewModel").WithId("TrayViewModel");
//   scope.BindInstance<IHeaderView>(view).Export();
//   scope.Build();
//
// A scope sees the services of its ancestors. Of two bindings of one type, the inner and then the later one is found.
class Scope : public std::enable_shared_from_this<Scope> {
 public:
  Scope(Runtime& runtime, Scope* parent, std::string name);

  // Binds a `T` that is constructed from `args` and reached as itself and as each of `Interfaces`.
  template <class T, class... Interfaces, class... Args>
  Binding& Bind(Args... args) {
    constexpr bool hasLifeCycle =
        std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> || std::is_base_of_v<IDisposable, T>;
    return Add({FaceOf<T, T>(), FaceOf<T, Interfaces>()...}, hasLifeCycle,
               [args...](Scope& scope) -> Ref<Object> { return scope.Make<T>(args...); });
  }

  // Binds an object that exists already, such as a view of the scope's scene.
  template <class... Interfaces, class T>
  Binding& BindInstance(Ref<T> service) {
    return Add({FaceOf<T, T>(), FaceOf<T, Interfaces>()...}, true,
               [object = Ref<Object>(service.GetObject())](Scope&) { return object; });
  }

  // Creates the eager services, resolves every dependency and initialises. Throws if bindings are missing, naming them.
  void Build();

  // Creates an object of this scope that is no service.
  template <class T, class... Args>
  Ref<T> Make(Args&&... args) {
    return Detail::MakeIn<T>(*this, std::forward<Args>(args)...);
  }

  // For installers and tests; other code declares an `Inject` or a `Lazy`. Both see exports too.
  template <class T>
  T* Find(std::string_view id = {}) {
    return static_cast<T*>(FindService(Detail::TagOf<T>, id, true));
  }
  template <class T>
  T& Resolve(std::string_view id = {}) {
    T* service = Find<T>(id);
    if (!service) ThrowMissing(Detail::TagOf<T>, id);
    return *service;
  }

  // Every service bound as `T` in this scope itself, in binding order.
  template <class T>
  std::vector<Ref<T>> ResolveAll() {
    std::vector<Ref<T>> services;
    for (const auto& [pointer, object] : FindServices(Detail::TagOf<T>)) {
      services.emplace_back(static_cast<T*>(pointer), object);
    }
    return services;
  }

  // The child lives until it or an ancestor is closed.
  std::shared_ptr<Scope> CreateChild(std::string name);

  // Closes the scope and its descendants at the end of the frame: first their suspended flows are destroyed, then their
  // services are disposed and freed in reverse order. The task ends after that.
  Task<> Close();

  bool IsOpen() const { return _state <= State::Built; }
  const std::string& Name() const { return _name; }
  Scope* Parent() const { return _parent; }
  Runtime& GetRuntime() const;

  // Runs `action` while the scope closes, after its flows are destroyed and before its services are disposed.
  void OnClosing(std::function<void()> action) { _closingActions.push_back(std::move(action)); }

 private:
  friend class Runtime;
  friend class Detail::Construction;
  friend class Detail::Dependency;
  friend class Detail::Flow;

  enum class State { Binding, Building, Built, Closing, Closed };

  struct Entry {
    Binding* binding;
    void* (*cast)(Object*);
  };
  using Registry = std::unordered_map<const Detail::TypeTag*, std::vector<Entry>>;

  template <class T, class Interface>
  static Binding::Face FaceOf() {
    static_assert(std::is_base_of_v<Interface, T>, "The service does not implement this interface.");
    return {&Detail::TagOf<Interface>, [](Object* object) -> void* { return dynamic_cast<Interface*>(object); }};
  }

  Binding& Add(std::initializer_list<Binding::Face> faces, bool isEager, std::function<Ref<Object>(Scope&)> create);
  Object* Create(Binding& binding);
  void* FindService(const Detail::TypeTag& type, std::string_view id, bool withExports);
  std::vector<std::pair<void*, Object*>> FindServices(const Detail::TypeTag& type);
  [[noreturn]] void ThrowMissing(const Detail::TypeTag& type, std::string_view id) const;
  void ResolveDependencies();
  Scope& Outermost();
  void Tick();
  // Real seconds until one of the tickables here or below would do anything.
  double SecondsUntilTick() const;
  void CloseRequested();
  void CloseNow();
  void CollectInnermostFirst(std::vector<std::shared_ptr<Scope>>& scopes);
  void ReleaseServices();

  Runtime& _runtime;
  Scope* _parent;
  std::string _name;
  State _state = State::Binding;
  std::vector<std::shared_ptr<Scope>> _children;
  std::deque<Binding> _bindings;
  Registry _registry;
  Registry _exports;
  std::vector<Ref<Object>> _services;
  std::vector<ITickable*> _tickables;
  std::vector<Weak<Object>> _unresolved;
  std::vector<std::function<void()>> _closingActions;
  Detail::Link _flows;
  Completion<> _closed;
  int _constructionDepth = 0;
  bool _isCloseRequested = false;
};

}  // namespace Kelvo::Engine
