#pragma once

#include <map>

#include "platform/ads.h"

namespace Kelvo::Platform {

class DesktopAdUnit final : public Object, public IAdUnit {
 public:
  DesktopAdUnit(AdFormat format, std::string adUnitId);

  // Fails while the state file "ads.json" holds {"no_fill": true}.
  void Load() override;
  bool IsReady() const override { return _isReady; }
  void Show() override { Play().RunSilent(); }

 private:
  Task<> Play();

  AdFormat _format;
  AdDescription _description;
  bool _isReady = false;
};

// Its ads are sheets on which the player chooses the outcome.
class DesktopAds final : public Object, public IAdSdk {
 public:
  Task<> Initialize(std::string sdkKey, std::string userId) override;
  bool IsInitialized() const override { return _isInitialized; }
  std::string CountryCode() const override { return "US"; }
  std::string PlatformName() const override { return "TestAds"; }
  IAdUnit& Unit(AdFormat format, const std::string& adUnitId) override;

 private:
  std::map<AdFormat, Ref<DesktopAdUnit>> _units;
  bool _isInitialized = false;
};

}  // namespace Kelvo::Platform
