#pragma once

#include "engine/runtime/task.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util::AsyncTaskUtils {

// Whether `operation` ends within `timeout` seconds of scaled time and says true. A late one keeps running.
Task<bool> IsSuccess(Object& owner, Task<bool> operation, float timeout);

// A wait in scaled time that ends early, without a failure, when the token is cancelled.
Task<> Delay(Object& owner, float seconds, CancellationToken token);

}  // namespace Kelvo::KelvoLib::inline Util::AsyncTaskUtils
