#pragma once

#include "meta/offers/controller/offer_remote_icon_controller.h"
#include "meta/offers/i_avatar_offer_controller.h"

namespace Kelvo::Lumora::Offers {

class AvatarOfferModel;

// The avatar offer's icon in the right column of the town, counting down to the offer's end; a tap opens the offer.
class AvatarOfferIconIconController final : public OfferRemoteIconController, public IAvatarOfferIconController {
 public:
  void Initialize() override;
  void UpdateIconState(bool canShow) override;
  void HideIcon();

 private:
  Task<> ShowOffer() override;
  Task<> Activate(bool canShow);

  Lazy<IAvatarOfferController> _avatarOfferController{this};
  Inject<AvatarOfferModel> _avatarOfferModel{this};
};

}  // namespace Kelvo::Lumora::Offers
