#include "app/startup/limits/cache_checker_base.h"

namespace Kelvo::Lumora::Player {

Task<bool> CacheCheckerBase::Check(int id, bool showPopup) {
  if (IsMaxLimitReached(id)) {
    if (showPopup) co_await ShowLimitPopup();
    co_return false;
  }
  // The limit has to be ruled out first, because the level check reads an asset name that exists
  // only below it.
  if (IsLocallyAvailable(id) || !_network->IsNotReachableToNetwork()) co_return true;

  co_await ShowNeedNetworkPopup();
  if (_network->IsConnected()) OnConnectionRestored.Raise();
  // Still false after a reconnection, so the caller has to check again.
  co_return false;
}

}  // namespace Kelvo::Lumora::Player
