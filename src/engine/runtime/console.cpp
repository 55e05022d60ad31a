#include "engine/runtime/console.h"

#include <cstdio>
#include <mutex>

#include "engine/runtime/cancellation.h"

namespace Kelvo::Engine::Console {
namespace {

std::recursive_mutex mutex;
Listener currentListener;
bool isNotifying = false;

}  // namespace

void Write(Severity severity, std::string_view message) {
  const std::lock_guard lock(mutex);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  if (!currentListener || isNotifying) return;
  isNotifying = true;
  Guard([&] { currentListener(severity, message); });
  isNotifying = false;
}

void Report(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Cancelled& cancelled) {
    Warning(cancelled.what());
  } catch (const std::exception& error) {
    Error(error.what());
  } catch (...) {
    Error("An unknown failure occurred.");
  }
}

Listener SetListener(Listener listener) {
  const std::lock_guard lock(mutex);
  return std::exchange(currentListener, std::move(listener));
}

}  // namespace Kelvo::Engine::Console
