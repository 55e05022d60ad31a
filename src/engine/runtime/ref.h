#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Kelvo::Engine {

class Object;

namespace Detail {

// What outlives an object for the sake of those who watch it.
struct Anchor {
  Object* object;
  int watchers;
};

void Retain(Object* object);
void Release(Object* object);
Anchor* Watch(Object* object);
void Unwatch(Anchor* anchor);
bool IsAlive(const Anchor* anchor);
[[noreturn]] void ThrowEmptyPointer();

// The object behind a pointer to one of its interfaces.
template <class T>
Object* ObjectOf(T* pointer) {
  auto* writable = const_cast<std::remove_const_t<T>*>(pointer);
  if constexpr (std::is_convertible_v<decltype(writable), Object*>) {
    return writable;
  } else {
    return dynamic_cast<Object*>(writable);
  }
}

}  // namespace Detail

// A counted pointer to an `Object`, through its class or any of its interfaces. `T` may be merely declared.
// Using an empty one throws. For the main thread only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* pointer) : Ref(pointer, Detail::ObjectOf(pointer)) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get(), other.GetObject()) {}
  Ref(T* pointer, Object* object) : _pointer(pointer), _object(object) {
    if (_object) Detail::Retain(_object);
  }
  Ref(const Ref& other) : Ref(other._pointer, other._object) {}
  Ref(Ref&& other) noexcept
      : _pointer(std::exchange(other._pointer, nullptr)), _object(std::exchange(other._object, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(_pointer, other._pointer);
    std::swap(_object, other._object);
    return *this;
  }
  ~Ref() {
    if (_object) Detail::Release(_object);
  }

  T* Get() const { return _pointer; }
  Object* GetObject() const { return _object; }
  T* operator->() const {
    if (!_pointer) Detail::ThrowEmptyPointer();
    return _pointer;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return _pointer != nullptr; }

  // The same object as another class or interface; empty if it is none.
  template <class U>
  Ref<U> As() const {
    U* pointer = dynamic_cast<U*>(_pointer);
    return pointer ? Ref<U>(pointer, _object) : Ref<U>();
  }

  bool operator==(const Ref& other) const { return _object == other._object; }
  bool operator==(const T* other) const { return _pointer == other; }
  bool operator==(std::nullptr_t) const { return !_pointer; }

 private:
  T* _pointer = nullptr;
  Object* _object = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

// Watches an `Object` without keeping it. Reads as empty once the object is freed or destroyed or its scope has closed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Weak(U* pointer) : _pointer(pointer), _anchor(Detail::Watch(Detail::ObjectOf(pointer))) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Weak(const Ref<U>& ref) : _pointer(ref.Get()), _anchor(Detail::Watch(ref.GetObject())) {}
  Weak(const Weak& other) : _pointer(other._pointer), _anchor(other._anchor) {
    if (_anchor) ++_anchor->watchers;
  }
  Weak& operator=(Weak other) noexcept {
    std::swap(_pointer, other._pointer);
    std::swap(_anchor, other._anchor);
    return *this;
  }
  ~Weak() {
    if (_anchor) Detail::Unwatch(_anchor);
  }

  Ref<T> Lock() const { return *this ? Ref<T>(_pointer, _anchor->object) : Ref<T>(); }
  // Holds the object for the length of the call; throws if it is gone.
  Ref<T> operator->() const { return Lock(); }
  explicit operator bool() const { return Detail::IsAlive(_anchor); }
  bool operator==(const T* other) const { return (*this ? _pointer : nullptr) == other; }

 private:
  T* _pointer = nullptr;
  Detail::Anchor* _anchor = nullptr;
};

template <class T>
Weak(T*) -> Weak<T>;

}  // namespace Kelvo::Engine

namespace Kelvo {
using namespace Engine;
}
