#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

namespace Kelvo::KelvoLib::inline Net {

// Threads that end by themselves and may start their own successors. The destructor waits for those still running.
class ThreadGroup {
 public:
  void Start(std::function<void()> work) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_threads, [](const std::future<void>& thread) {
      return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    _threads.push_back(std::async(std::launch::async, std::move(work)));
  }

 private:
  std::mutex _mutex;
  std::vector<std::future<void>> _threads;
};

}  // namespace Kelvo::KelvoLib::inline Net
