#pragma once

#include <string>

#include "engine/runtime/object.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::Player {

// The player's one modifier: a period in which lives are not spent. `now` is the game clock, TimeModel::Now.
struct InfiniteLifeMod {
  bool IsActive(DateTime now) const { return endDate > now; }
  void SetDuration(std::chrono::milliseconds duration, DateTime now);
  // Extends a running period, or starts one.
  void Update(std::chrono::milliseconds duration, DateTime now);
  // The time left, to the single precision in which the server has always been told it.
  int64_t GetDurationMilliseconds(DateTime now) const;
  std::string ToString() const;

  DateTime endDate = MinDateTime;
};

}  // namespace Kelvo::Lumora::Player
