/*
 * Moves the end of the period and measures what is left of it, with both setters passing through
 * one clamp.
 */
#include "app/player/infinite_life_mod.h"

#include <fmt/chrono.h>

#include <algorithm>

#include "app/player/tick_date.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {

void InfiniteLifeMod::SetDuration(std::chrono::milliseconds duration, DateTime now) {
  using std::chrono::milliseconds;
  // The duration is clamped before the addition, so the sum cannot leave the range from
  // MinDateTime to MaxDateTime.
  endDate = now + std::clamp(duration, ceil<milliseconds>(MinDateTime - now), floor<milliseconds>(MaxDateTime - now));
}

void InfiniteLifeMod::Update(std::chrono::milliseconds duration, DateTime now) {
  // With 10 minutes left, 30 more end 40 minutes from now; a finished period counts from now.
  SetDuration(duration, std::max(endDate, now));
}

int64_t InfiniteLifeMod::GetDurationMilliseconds(DateTime now) const {
  const std::chrono::duration<double, std::milli> left = endDate - now;
  return static_cast<int64_t>(std::max(static_cast<float>(left.count()), 0.0f));
}

std::string InfiniteLifeMod::ToString() const {
  return fmt::format("type: Infinite endDate: {:%F %T}", fmt::gmtime(ToUnixSeconds(endDate)));
}

}  // namespace Kelvo::Lumora::Player
