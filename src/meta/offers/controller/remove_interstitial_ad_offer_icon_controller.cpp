#include "meta/offers/controller/remove_interstitial_ad_offer_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/offers/i_remove_interstitial_ad_offer_controller.h"
#include "meta/offers/model/remove_interstitial_ad_offer_model.h"
#include "meta/offers/view/remove_interstitial_ad_offer_popup.h"

namespace Kelvo::Lumora::Offers {
namespace {

void Log(std::string_view message) { KelvoLogger::Info("[RemoveInterstitialAdOfferIconController] {0}", message); }

}  // namespace

void RemoveInterstitialAdOfferIconController::Initialize() {
  RemoteIconController::Initialize();
  // The offer may be configured later, so the end is passed again when the icon shows.
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Right,
        .activeInScene = {"Town"},
        .expireDate = _removeInterstitialAdOfferModel->EndDate()},
       AssetKey);
}

void RemoveInterstitialAdOfferIconController::UpdateIconState(bool show) { Activate(show).RunSilent(); }

void RemoveInterstitialAdOfferIconController::HideIcon() { Activate(false).RunSilent(); }

Task<> RemoveInterstitialAdOfferIconController::Activate(bool show) {
  Log(show ? "[icon] can show true" : "[icon] can show false");
  co_await SetActive(show, true);
  if (!show) co_return;
  UpdateExpireDate(_removeInterstitialAdOfferModel->EndDate());
  if (auto* view = View<RemoveInterstitialAdOfferIconView>()) view->StartAnimation();
}

Task<> RemoveInterstitialAdOfferIconController::OnIconClicked() {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return;
  }
  co_await RemoteIconController::OnIconClicked();
  co_await _removeInterstitialAdOfferController->Show(false);
}

void RemoveInterstitialAdOfferIconController::OnIconTimerExpired() {
  RemoteIconController::OnIconTimerExpired();
  SetActive(false, true).RunSilent();
}

void RemoveInterstitialAdOfferIconController::OnConnectionStatusChanged(NetworkStatus) {
  if (auto* view = View()) view->OnConnectionStatusChanged(_networkChecker->IsConnected());
}

}  // namespace Kelvo::Lumora::Offers
