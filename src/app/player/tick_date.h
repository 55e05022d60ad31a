#pragma once

#include <cstdint>

#include "engine/runtime/object.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::Player {

// The last tick of the year 9999.
inline constexpr DateTime MaxDateTime = FromTicks(3'155'378'975'999'999'999);

// A tick date is how the save record holds an instant: its ticks in the low 62 bits, and the kind of clock in the top
// two. The earliest instant is 0.
int64_t ToTickDate(DateTime time);
// Nothing for a date after MaxDateTime.
std::optional<DateTime> FromTickDate(int64_t tickDate);

}  // namespace Kelvo::Lumora::Player
