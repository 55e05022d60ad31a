/*
 * Keeps one timer running that ticks the time model on its whole seconds, and offers callers the
 * engine's frame time and one-shot delays.
 */
#pragma once

#include "app/player/i_time_service.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Player {

class TimeModel;

class TimeService final : public Object, public ITimeService, public IInitializable {
 public:
  void Initialize() override;
  void StartTimeService() override;
  float DeltaTime() const override;
  void StartStopWatch(float duration, std::function<void()> onComplete) override;

 private:
  void TickAtTheNextSecond();

  Inject<TimeModel> _time{this};
  Timer _clock;
  bool _isStarted = false;
};

}  // namespace Kelvo::Lumora::Player
