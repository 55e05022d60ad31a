#pragma once

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// Gives `T` one shared instance that stands for "none".
template <class T>
class Emptyable {
 public:
  static const T& Empty() {
    static const T empty{};
    return empty;
  }
  bool IsEmpty() const { return this == &Empty(); }
};

// The same for a `T` that cannot derive from `Emptyable`: a view of a value that is never null.
template <class T>
class NoNull {
 public:
  static const T& Empty() { return Emptyable<T>::Empty(); }

  explicit NoNull(const T* val) : _val(val ? val : &Empty()) {}

  const T& Val() const { return *_val; }
  bool IsEmpty() const { return _val == &Empty(); }

 private:
  const T* _val;
};

}  // namespace Kelvo::KelvoLib::inline Util
