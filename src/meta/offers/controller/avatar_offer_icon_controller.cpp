#include "meta/offers/controller/avatar_offer_icon_controller.h"

#include "meta/offers/model/avatar_offer_model.h"

namespace Kelvo::Lumora::Offers {

void AvatarOfferIconIconController::Initialize() {
  RemoteIconController::Initialize();
  // The offer may be configured later, so its end is passed again whenever the icon shows.
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Right,
        .activeInScene = {"Town"},
        .expireDate = _avatarOfferModel->ExpireDate()},
       AvatarOfferModel::IconAssetKey);
}

void AvatarOfferIconIconController::UpdateIconState(bool canShow) { Activate(canShow).RunSilent(); }

void AvatarOfferIconIconController::HideIcon() { SetActive(false, true).RunSilent(); }

Task<> AvatarOfferIconIconController::Activate(bool canShow) {
  co_await SetActive(canShow, true);
  if (canShow) UpdateExpireDate(_avatarOfferModel->ExpireDate());
}

Task<> AvatarOfferIconIconController::OnIconClicked() {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return;
  }
  co_await RemoteIconController::OnIconClicked();
  co_await _avatarOfferController->Show(false);
}

void AvatarOfferIconIconController::OnIconTimerExpired() {
  RemoteIconController::OnIconTimerExpired();
  HideIcon();
}

void AvatarOfferIconIconController::OnConnectionStatusChanged(NetworkStatus) {
  if (auto* view = View()) view->OnConnectionStatusChanged(_networkChecker->IsConnected());
}

}  // namespace Kelvo::Lumora::Offers
