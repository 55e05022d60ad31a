#pragma once

#include <memory>
#include <stdexcept>

namespace Kelvo::Engine {

// What the waiter of a cancelled or abandoned task receives.
struct Cancelled : std::runtime_error {
  Cancelled() : std::runtime_error("The operation was cancelled.") {}
};

// Tells work whether it is still wanted. An empty token is never cancelled. Waits look at it once a frame.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancelled() const { return _flag && *_flag; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const bool> flag) : _flag(std::move(flag)) {}

  std::shared_ptr<const bool> _flag;
};

class CancellationSource {
 public:
  CancellationToken Token() const { return CancellationToken(_flag); }
  bool IsCancelled() const { return *_flag; }
  void Cancel() { *_flag = true; }

  // Cancels the tokens handed out so far and returns the first of a new run.
  CancellationToken Renew() {
    Cancel();
    _flag = std::make_shared<bool>(false);
    return Token();
  }

 private:
  std::shared_ptr<bool> _flag = std::make_shared<bool>(false);
};

}  // namespace Kelvo::Engine
