#pragma once

#include <functional>

namespace Kelvo::Lumora::Player {

class ITimeService {
 public:
  virtual ~ITimeService() = default;

  // Refreshes TimeModel::Now at once, and then as each whole second of the clock begins.
  virtual void StartTimeService() = 0;
  // The length of the last frame, in seconds.
  virtual float DeltaTime() const = 0;
  // Calls back once that many seconds of frames have run; inside this call for none. Ends with the root scope.
  virtual void StartStopWatch(float duration, std::function<void()> onComplete) = 0;
};

}  // namespace Kelvo::Lumora::Player
