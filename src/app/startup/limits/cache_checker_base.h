#pragma once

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

// Answers whether the player may go on to the next level or town, and tells them why not.
class CacheCheckerBase : public Object {
 public:
  // True when the content exists, and is on the device or can be fetched. `showPopup` decides only about the popup
  // for the end of the content; a missing network is always shown. Ends after any popup has been dismissed.
  Task<bool> Check(int id, bool showPopup);

  // The connection had come back by the time that the player dismissed the network popup.
  Event<> OnConnectionRestored;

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
