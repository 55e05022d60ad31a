/*
 * Turns a timeout into false and a cancelled delay into a normal return.
 */
#include "foundation/util/async_task_utils.h"

namespace Kelvo::KelvoLib::inline Util::AsyncTaskUtils {

Task<bool> IsSuccess(Object& owner, Task<bool> operation, float timeout) {
  const bool isInTime = co_await owner.EndsWithin(operation, timeout);
  // The result is read only after an end in time, since a late operation has none yet.
  co_return isInTime&& operation.Result();
}

Task<> Delay(Object& owner, float seconds, CancellationToken token) {
  try {
    co_await owner.Delay(seconds, token);
  } catch (const Cancelled&) {
    co_return;
  }
}

}  // namespace Kelvo::KelvoLib::inline Util::AsyncTaskUtils
