/*
 * Reads the runtime's wall clock in UTC, unrounded, for the time model.
 */
#include "kit/time/time_model.h"

#include "engine/runtime/runtime.h"

namespace Kelvo::Lumora::Player {

DateTime TimeModel::NowUnbiased() const { return GetRuntime().GetWallClock().UtcNow(); }

}  // namespace Kelvo::Lumora::Player
