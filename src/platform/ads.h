#pragma once

#include <string>

#include "engine/core.h"

namespace Kelvo::Platform {

enum class AdFormat { Interstitial, Rewarded };

struct AdDescription {
  std::string network;
  double revenue = 0;
  std::string adUnit;
  std::string format;
};

struct AdError {
  std::string code;
  std::string message;
};

// Holds at most one loaded ad of one format. Its events come in later frames. A showing raises `DisplayFailed`, or else
// `Displayed`, `RevenuePaid`, perhaps `RewardReceived`, and `Hidden`.
class IAdUnit {
 public:
  virtual ~IAdUnit() = default;

  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;

  Event<AdDescription> Loaded;
  Event<AdError> LoadFailed;
  Event<AdError, AdDescription> DisplayFailed;
  Event<AdDescription> Displayed;
  Event<AdDescription> Clicked;
  Event<AdDescription> RevenuePaid;
  Event<AdDescription> RewardReceived;
  Event<AdDescription> Hidden;
};

// The ad mediation service.
class IAdSdk {
 public:
  virtual ~IAdSdk() = default;

  virtual Task<> Initialize(std::string sdkKey, std::string userId) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string CountryCode() const = 0;
  virtual std::string PlatformName() const = 0;
  // It lives as long as the service.
  virtual IAdUnit& Unit(AdFormat format, const std::string& adUnitId) = 0;
};

}  // namespace Kelvo::Platform
