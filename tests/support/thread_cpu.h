#pragma once

#include <chrono>
#include <ctime>

namespace Kelvo::Testing {

// The CPU that the calling thread has spent.
inline std::chrono::nanoseconds ThreadCpu() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace Kelvo::Testing
