#pragma once

#include "app/startup/limits/cache_checker_base.h"

namespace Kelvo::Lumora::Services {
class ICacheManager;
}
namespace Kelvo::Lumora::Town {
class TownModel;
}

namespace Kelvo::Lumora::Player {

// Checks the next town, by its id, and keeps the towns just ahead downloaded.
class TownCacheController final : public CacheCheckerBase, public ITownCacheController {
 public:
  // From now on, downloads run whenever the connection is up.
  void Init();
  // For a start-up whose town could not be loaded.
  Task<> ShowNeedNetworkPopupOnInit();
  // The player is building, so the towns after this one are wanted.
  void TryDownloadRequiredTownsForTownCompletion() override { TryDownloadRequiredTowns(1); }
  bool IsTownDownloadCompleted(int townId) const;
  // Logs which of the coming towns are on the device.
  void CheckLocal() const;

 private:
  bool IsMaxLimitReached(int townId) const override;
  bool IsLocallyAvailable(int townId) const override;
  Task<> ShowLimitPopup() override;
  Task<> ShowNeedNetworkPopup() override;

  void OnConnectionStatusChanged(NetworkStatus status);
  void TryDownloadRequiredTowns(int startOffset);
  void CacheTowns(int startId, int endId);

  Inject<Town::TownModel> _town{this};
  Inject<Services::ICacheManager> _downloads{this};
};

}  // namespace Kelvo::Lumora::Player
