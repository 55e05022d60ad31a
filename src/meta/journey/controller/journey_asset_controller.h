#pragma once

#include "engine/core.h"
#include "meta/journey/i_journey_asset_controller.h"

namespace Kelvo::Lumora::Journey {

class JourneyMainModel;

// The journey's art: one group that every season shares, and one of the running season's.
class JourneyAssetController final : public Object, public IJourneyAssetController {
 public:
  Task<bool> AllAssetsReady() override;
  // Downloads the missing groups; a group that the catalogue does not know stays missing.
  Task<> DownloadIfAssetsNotReady();

 private:
  std::pair<bool, bool> AssetsReady() const;
  Task<bool> Download(std::string key);

  Inject<JourneyMainModel> _model{this};
};

}  // namespace Kelvo::Lumora::Journey
