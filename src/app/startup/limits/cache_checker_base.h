#pragma once

#include "app/startup/limits/i_cache_checker.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Engine {
class AssetStore;
}
namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}

namespace Kelvo::Lumora::Player {

class LimitModel;

// The checks of levels and towns share all but where the content ends and where it is kept.
class CacheCheckerBase : public Object, public virtual ICacheChecker {
 public:
  Task<bool> Check(int id, bool showPopup) override;

 protected:
  virtual bool IsMaxLimitReached(int id) const = 0;
  virtual bool IsLocallyAvailable(int id) const = 0;
  virtual Task<> ShowLimitPopup() = 0;
  virtual Task<> ShowNeedNetworkPopup() = 0;

  Inject<LimitModel> _limits{this};
  Inject<AssetStore> _assets{this};
  Inject<INetworkChecker> _network{this};
  Inject<Popups::IBadNetworkPopupController> _popups{this};
};

}  // namespace Kelvo::Lumora::Player
