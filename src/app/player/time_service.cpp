#include "app/player/time_service.h"

#include <utility>

#include "engine/runtime/runtime.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {

void TimeService::Initialize() { _time->UpdateTime(); }

void TimeService::StartTimeService() {
  _time->UpdateTime();
  if (!std::exchange(_isStarted, true)) {
    GetRuntime().FrameStarting.Subscribe(this, [this] { _time->StartFrame(); });
  }
  TickAtTheNextSecond();
}

float TimeService::DeltaTime() const { return GetRuntime().DeltaTime(); }

void TimeService::StartStopWatch(float duration, std::function<void()> onComplete) {
  if (duration <= 0) {
    onComplete();
  } else {
    After(duration, std::move(onComplete));
  }
}

// The clock ticks on its own whole seconds, not a second after the service started, and is aimed afresh at each
// tick, so that neither the frames' lengths nor a moved clock carry it off them. A timer a hair early finds the second
// not yet begun and waits out the rest.
void TimeService::TickAtTheNextSecond() {
  _clock.Stop();
  _clock = After(static_cast<float>(_time->SecondsUntilNextSecond()), [this] {
    _time->Tick();
    TickAtTheNextSecond();
  });
}

}  // namespace Kelvo::Lumora::Player
