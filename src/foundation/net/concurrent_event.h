#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace Kelvo::KelvoLib::inline Net {

// An event for the socket classes, whose subscribers come and go on any thread. Handlers run in subscription order.
template <class... Args>
class ConcurrentEvent {
 public:
  using Handler = std::function<void(const Args&...)>;
  using Subscription = int;

  Subscription Add(Handler handler) {
    const std::lock_guard lock(_mutex);
    _handlers.emplace(++_lastSubscription, std::move(handler));
    return _lastSubscription;
  }

  // Waits for a call under way on another thread, so that the subscriber may be destroyed afterwards.
  void Remove(Subscription subscription) {
    const std::lock_guard lock(_mutex);
    _handlers.erase(subscription);
  }

  bool HasSubscribers() const {
    const std::lock_guard lock(_mutex);
    return !_handlers.empty();
  }

  void Raise(const Args&... args) const {
    const std::lock_guard lock(_mutex);
    const auto snapshot = _handlers;
    for (const auto& [subscription, handler] : snapshot) handler(args...);
  }

 private:
  mutable std::recursive_mutex _mutex;
  std::map<Subscription, Handler> _handlers;
  Subscription _lastSubscription = 0;
};

}  // namespace Kelvo::KelvoLib::inline Net
