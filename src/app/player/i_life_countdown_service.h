#pragma once

#include <cstdint>

#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Player {

// Gives back one life every half hour, also for the time that the game was closed.
class ILifeCountdownService {
 public:
  virtual ~ILifeCountdownService() = default;

  // Seconds until the next life; -1 when no countdown runs or its period is over.
  virtual int64_t GetRemaining() const = 0;
  // The game clock in Unix seconds.
  virtual int64_t GetNow() const = 0;
  // Starts the step that runs every second.
  virtual void StartCountdownUpdate() = 0;
  // The capacity has just grown: fills lives up to it.
  virtual void MaxLifeIncreased() = 0;
  // The capacity may have changed: clamps lives to it, and starts a countdown if one is due.
  virtual void AdjustMaxLife() = 0;

  // After every step, with the seconds until the next life; -1 when lives are full.
  Event<int64_t> OnCountdownUpdated;
  // With the player's lives, after time or infinite life has added some.
  Event<int> OnPlayerLifeUpdated;
};

}  // namespace Kelvo::Lumora::Player
