/*
 * Prints each line to standard error and then passes it to the one listener, all under one lock.
 * Failures take the same path once Report has rethrown them to tell them apart.
 */
#include "engine/runtime/console.h"

#include <cstdio>
#include <mutex>

#include "engine/runtime/cancellation.h"

namespace Kelvo::Engine::Console {
namespace {

// Recursive, since a listener may write lines of its own while WriteLine still holds the lock.
std::recursive_mutex mutex;
Listener currentListener;
bool isNotifying = false;

// The scenarios fail on a line that starts so.
constexpr const char* UnhandledHeading = "Unhandled failure: ";

void WriteLine(Severity severity, const char* heading, std::string_view message) {
  const std::lock_guard lock(mutex);
  std::fprintf(stderr, "%s%.*s\n", heading, static_cast<int>(message.size()), message.data());
  if (!currentListener || isNotifying) return;
  // If the listener throws, Guard comes back here through Report; the flag keeps that line from
  // calling the listener again.
  isNotifying = true;
  Guard([&] { currentListener(severity, message); });
  isNotifying = false;
}

}  // namespace

void Write(Severity severity, std::string_view message) { WriteLine(severity, "", message); }

void Report(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Cancelled& cancelled) {
    Warning(cancelled.what());
  } catch (const std::exception& error) {
    WriteLine(Severity::Error, UnhandledHeading, error.what());
  } catch (...) {
    WriteLine(Severity::Error, UnhandledHeading, "An unknown failure occurred.");
  }
}

Listener SetListener(Listener listener) {
  const std::lock_guard lock(mutex);
  return std::exchange(currentListener, std::move(listener));
}

}  // namespace Kelvo::Engine::Console
