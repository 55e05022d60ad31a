#pragma once

#include "kit/icons/remote_icon_controller.h"
#include "meta/offers/i_avatar_offer_controller.h"

namespace Kelvo::Lumora::Offers {

class AvatarOfferModel;

// The avatar offer's icon in the right column of the town, counting down to the offer's end; a tap opens the offer.
class AvatarOfferIconIconController final : public MainScene::RemoteIconController, public IAvatarOfferIconController {
 public:
  void Initialize() override;
  void UpdateIconState(bool canShow) override;
  void HideIcon();

  Task<> OnIconClicked() override;
  void OnIconTimerExpired() override;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
  Task<> Activate(bool canShow);

  Lazy<IAvatarOfferController> _avatarOfferController{this};
  Inject<AvatarOfferModel> _avatarOfferModel{this};
};

}  // namespace Kelvo::Lumora::Offers
