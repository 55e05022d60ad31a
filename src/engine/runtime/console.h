#pragma once

#include <exception>
#include <functional>
#include <string_view>

// Where the engine reports what no caller can be told. Lines go to standard error and to the listener.
// Safe on any thread.
namespace Kelvo::Engine::Console {

enum class Severity { Info, Warning, Error };

using Listener = std::function<void(Severity, std::string_view)>;

void Write(Severity severity, std::string_view message);
inline void Warning(std::string_view message) { Write(Severity::Warning, message); }
inline void Error(std::string_view message) { Write(Severity::Error, message); }

// Writes the message of a failure that nobody handles. A cancellation is only a warning.
void Report(const std::exception_ptr& failure);

// Runs `work` and reports its failure instead of passing it on.
template <class Work>
void Guard(Work&& work) {
  try {
    work();
  } catch (...) {
    Report(std::current_exception());
  }
}

// There is one listener; the former is returned. It does not hear the lines that it writes itself.
Listener SetListener(Listener listener);

}  // namespace Kelvo::Engine::Console
