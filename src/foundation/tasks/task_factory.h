#pragma once

#include <concepts>

#include "foundation/tasks/base_task.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

// Creates tasks in the scope that it is bound in, so they get that scope's services and end with it.
class TaskFactory final : public Object {
 public:
  template <std::derived_from<AbstractTask> T, class... Args>
  Ref<T> Create(Args&&... args) const {
    return Make<T>(std::forward<Args>(args)...);
  }
};

}  // namespace Kelvo::KelvoLib::inline TaskSystem
