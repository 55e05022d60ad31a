#pragma once

#include <functional>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Net {

// Hands work from any thread to the thread that should do it.
class IThreadDispatcher {
 public:
  virtual ~IThreadDispatcher() = default;

  virtual void Post(std::function<void()> action) = 0;
};

// Runs the action at once, on the posting thread.
class SameThreadDispatcher final : public IThreadDispatcher {
 public:
  void Post(std::function<void()> action) override { action(); }
};

}  // namespace Kelvo::KelvoLib::inline Net
