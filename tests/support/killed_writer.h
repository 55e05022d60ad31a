#pragma once

#include <chrono>
#include <functional>

namespace Kelvo::Testing {

// Runs `write` in a child process and kills it `after` it has called `started`; returns once it has gone. `write`
// writes until it is killed, calling `started` once a first write is whole.
void KillWhileWriting(const std::function<void(const std::function<void()>& started)>& write,
                      std::chrono::milliseconds after);

}  // namespace Kelvo::Testing
