/*
 * Hands the offer's end and icon asset to the base controller, and opens the offer from the icon
 * without counting it as an automatic showing.
 */
#include "meta/offers/controller/avatar_offer_icon_controller.h"

#include "meta/offers/model/avatar_offer_model.h"

namespace Kelvo::Lumora::Offers {

void AvatarOfferIconIconController::Initialize() {
  OfferRemoteIconController::Initialize();
  InitOfferIcon(_avatarOfferModel->ExpireDate(), AvatarOfferModel::IconAssetKey);
}

void AvatarOfferIconIconController::UpdateIconState(bool canShow) { Activate(canShow).RunSilent(); }

void AvatarOfferIconIconController::HideIcon() { SetActive(false, true).RunSilent(); }

Task<> AvatarOfferIconIconController::Activate(bool canShow) {
  co_await SetActive(canShow, true);
  // Read again at each showing, since a later catalogue may have reconfigured the model.
  if (canShow) UpdateExpireDate(_avatarOfferModel->ExpireDate());
}

Task<> AvatarOfferIconIconController::ShowOffer() { return _avatarOfferController->Show(false); }

}  // namespace Kelvo::Lumora::Offers
