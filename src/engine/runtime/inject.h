#pragma once

#include <string_view>

#include "engine/runtime/names.h"
#include "engine/runtime/object.h"

namespace Kelvo::Engine {

// What a service may implement to be called by its scope. Each makes the service eager.
struct IInitializable {
  virtual ~IInitializable() = default;
  // Called once all eager services of the scope exist, in binding order.
  virtual void Initialize() = 0;
};
struct ITickable {
  virtual ~ITickable() = default;
  // Called every frame, in binding order.
  virtual void Tick() = 0;
  // How many real seconds it can go without a tick before it would do anything; 0 for each frame.
  virtual double SecondsUntilTick() const { return 0; }
};
struct IDisposable {
  virtual ~IDisposable() = default;
  // Called when the scope closes, in reverse order of creation. Dependencies can still be used; flows no longer start.
  virtual void Dispose() = 0;
};

namespace Detail {

// Identifies a type by its address, whether or not the type is complete.
struct TypeTag {
  std::string_view name;
};
template <class T>
inline constexpr TypeTag TagOf{TypeName<T>()};

class Dependency {
 public:
  Dependency(Object* owner, const TypeTag& type, const char* id, bool isLazy);
  Dependency(const Dependency&) = delete;

 protected:
  void* Require() const;
  void* Find() const;

 private:
  friend class Engine::Scope;

  [[noreturn]] void ThrowMissing() const;

  Object* _owner;
  const TypeTag* _type;
  const char* _id;
  Dependency* _next = nullptr;
  mutable void* _service = nullptr;
  bool _isLazy;
};

}  // namespace Detail

// A service of the owner's scope or of an outer one: `Inject<PlayerModel> _player{this};`. `T` may be merely declared.
// Resolved on first use and at the latest when the scope has been built, so services may need each other.
template <class T>
class Inject : private Detail::Dependency {
 public:
  explicit Inject(Object* owner, const char* id = "") : Dependency(owner, Detail::TagOf<T>, id, false) {}

  T* Get() const { return static_cast<T*>(Require()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
};

// A service that another scope exports: empty until that scope is built, and again once it has closed.
// Using an empty one throws.
template <class T>
class Lazy : private Detail::Dependency {
 public:
  explicit Lazy(Object* owner, const char* id = "") : Dependency(owner, Detail::TagOf<T>, id, true) {}

  explicit operator bool() const { return Find() != nullptr; }
  T* Get() const { return static_cast<T*>(Find()); }
  T* operator->() const { return static_cast<T*>(Require()); }
  T& operator*() const { return *operator->(); }
};

}  // namespace Kelvo::Engine
