#include "app/player/time_service.h"

#include "engine/runtime/runtime.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {

void TimeService::Initialize() { _time->UpdateTime(); }

void TimeService::StartTimeService() {
  _time->UpdateTime();
  _clock.Stop();
  _clock = Every(1, [this] { _time->UpdateTime(); });
}

float TimeService::DeltaTime() const { return GetRuntime().DeltaTime(); }

void TimeService::StartStopWatch(float duration, std::function<void()> onComplete) {
  if (duration <= 0) {
    onComplete();
  } else {
    After(duration, std::move(onComplete));
  }
}

}  // namespace Kelvo::Lumora::Player
