/*
 * One mutex, held for the whole of each operation, guards a deque that items are moved into and
 * out of.
 */
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace Kelvo::KelvoLib::inline Net {

// A first-in, first-out queue for any number of threads.
template <class T>
class SafeQueue {
 public:
  void Enqueue(T item) {
    const std::lock_guard lock(_mutex);
    _queue.push_back(std::move(item));
  }

  // Testing and taking under one lock keeps two readers from claiming the same last item.
  std::optional<T> Dequeue() {
    const std::lock_guard lock(_mutex);
    if (_queue.empty()) return std::nullopt;
    std::optional<T> item = std::move(_queue.front());
    _queue.pop_front();
    return item;
  }

  // Another thread may change the answer once the lock is released.
  bool IsEmpty() const {
    const std::lock_guard lock(_mutex);
    return _queue.empty();
  }

  void Clear() {
    const std::lock_guard lock(_mutex);
    _queue.clear();
  }

 private:
  mutable std::mutex _mutex;
  std::deque<T> _queue;
};

}  // namespace Kelvo::KelvoLib::inline Net
