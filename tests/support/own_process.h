#pragma once

#include <functional>

namespace Kelvo::Testing {

// Runs the checks, and prints each of their failures to the standard error: how many failed.
int FailuresOf(const std::function<void()>& checks);

// Runs the checks in a process of their own, the test's program started afresh, which ends with them and gives their
// failures back as what it printed: what they set of the process, such as its threads' priority or how the driver
// starts, stays in theirs.
void CheckInAProcessOfTheirOwn(const std::function<void()>& checks);

}  // namespace Kelvo::Testing
