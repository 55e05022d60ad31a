#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Platform {

struct Parameter {
  std::string name;
  // Null is a text that was left unset.
  std::variant<std::string, int64_t, double, std::nullptr_t> value;
};
using Parameters = std::vector<Parameter>;

// The analytics service, which also carries crash reports.
class IAnalyticsSdk {
 public:
  enum class DependencyStatus { Available, Unavailable };

  virtual ~IAnalyticsSdk() = default;

  virtual Task<DependencyStatus> CheckDependencies() = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
  // Takes the lines that go with a crash report. It may be called from any thread, and outlive this object.
  virtual std::function<void(std::string_view)> CrashLog() = 0;
  // Reports a failure that the game caught and lived through.
  virtual void RecordException(const std::string& message) = 0;
};

// The service that tells which campaign brought a player.
class IAttributionSdk {
 public:
  struct Options {
    std::string developerKey;
    std::string appId;
    std::string customerUserId;
    bool isDebug = false;
  };

  virtual ~IAttributionSdk() = default;

  virtual void Start(const Options& options) = 0;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;

  // The data are JSON objects.
  Event<std::string> ConversionDataReceived;
  Event<std::string> ConversionDataFailed;
  Event<std::string> AppOpenAttributed;
  Event<std::string> AppOpenAttributionFailed;
};

}  // namespace Kelvo::Platform
