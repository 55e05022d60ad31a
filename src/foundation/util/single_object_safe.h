#pragma once

#include <set>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// Counts who is using which object. An object locked twice is free after two unlocks. For one thread.
class SingleObjectSafe {
 public:
  void Lock(const void* object) { _lockingList.insert(object); }
  void Unlock(const void* object) { _lockingList.extract(object); }
  bool IsNotAvailable(const void* object) const { return _lockingList.contains(object); }
  void Clear() { _lockingList.clear(); }

 private:
  std::multiset<const void*> _lockingList;
};

}  // namespace Kelvo::KelvoLib::inline Util
