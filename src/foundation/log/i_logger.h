#pragma once

#include <map>
#include <mutex>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Logging {

// What stands behind KelvoLogger. Logging and subscribing are safe from any thread.
class ILogger {
 public:
  using CallbackId = int;

  virtual ~ILogger() = default;

  virtual void Start(const LogSettings& settings) = 0;
  virtual void Stop() = 0;
  virtual void Log(std::string_view message, LogLevel level) = 0;
  virtual std::string Read() = 0;

  CallbackId AddLogCallback(LogCallback callback);
  void RemoveLogCallback(CallbackId id);

 protected:
  // Holds no lock meanwhile, so a subscriber may log or subscribe.
  void NotifySubscribers(std::string_view message);

 private:
  using Callbacks = std::map<CallbackId, LogCallback>;

  std::mutex _callbacksMutex;
  CallbackId _lastCallbackId = 0;
  std::shared_ptr<const Callbacks> _callbacks = std::make_shared<Callbacks>();
};

}  // namespace Kelvo::KelvoLib::inline Logging
