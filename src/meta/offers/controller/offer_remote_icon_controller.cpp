/*
 * Fixes the icon's place and scene, lets a tap through to the subclass's ShowOffer only when
 * online, and switches the icon off when its countdown ends.
 */
#include "meta/offers/controller/offer_remote_icon_controller.h"

namespace Kelvo::Lumora::Offers {

void OfferRemoteIconController::InitOfferIcon(DateTime expireDate, std::string assetKey) {
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Right,
        .activeInScene = {"Town"},
        .expireDate = expireDate},
       std::move(assetKey));
}

Task<> OfferRemoteIconController::OnIconClicked() {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return;
  }
  co_await RemoteIconController::OnIconClicked();
  co_await ShowOffer();
}

void OfferRemoteIconController::OnIconTimerExpired() {
  RemoteIconController::OnIconTimerExpired();
  SetActive(false, true).RunSilent();
}

void OfferRemoteIconController::OnConnectionStatusChanged(NetworkStatus) {
  // Asks the checker again instead of using the argument; without a view there is nothing to
  // update.
  if (auto* view = View()) view->OnConnectionStatusChanged(_networkChecker->IsConnected());
}

}  // namespace Kelvo::Lumora::Offers
