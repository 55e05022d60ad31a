/*
 * Keeps subscribers in a copy-on-write map: adding or removing swaps in a changed copy under the
 * mutex, while notifying calls from the map it found. A callback removed during a notification may
 * therefore still get that message.
 */
#include "foundation/log/i_logger.h"

namespace Kelvo::KelvoLib::inline Logging {

ILogger::CallbackId ILogger::AddLogCallback(LogCallback callback) {
  const std::lock_guard lock(_callbacksMutex);
  auto changed = std::make_shared<Callbacks>(*_callbacks);
  changed->emplace(++_lastCallbackId, std::move(callback));
  _callbacks = std::move(changed);
  return _lastCallbackId;
}

void ILogger::RemoveLogCallback(CallbackId id) {
  const std::lock_guard lock(_callbacksMutex);
  auto changed = std::make_shared<Callbacks>(*_callbacks);
  changed->erase(id);
  _callbacks = std::move(changed);
}

void ILogger::NotifySubscribers(std::string_view message) {
  std::unique_lock lock(_callbacksMutex);
  const auto callbacks = _callbacks;
  lock.unlock();
  for (const auto& [id, callback] : *callbacks) callback(message);
}

}  // namespace Kelvo::KelvoLib::inline Logging
