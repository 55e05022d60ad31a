#pragma once

#include <string>

#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Lumora::Offers {

// The icon of an offer that a controller of its own runs, high in the right column of the town: it counts down to the
// offer's end and goes with it, and a tap opens the offer when online, or else says why it does nothing.
class OfferRemoteIconController : public MainScene::RemoteIconController {
 public:
  Task<> OnIconClicked() override;
  void OnIconTimerExpired() override;

 protected:
  // From `Initialize`; the offer may be configured later, so its end is passed again whenever the icon shows.
  void InitOfferIcon(DateTime expireDate, std::string assetKey);
  // Opens the offer, from its icon.
  virtual Task<> ShowOffer() = 0;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
};

}  // namespace Kelvo::Lumora::Offers
