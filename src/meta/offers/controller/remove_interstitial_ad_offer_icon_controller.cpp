/*
 * Joins the offer's model to its icon: requests to show and to hide both pass through Activate,
 * which switches the icon and, when showing, renews its countdown and starts its animation.
 */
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
  OfferRemoteIconController::Initialize();
  InitOfferIcon(_removeInterstitialAdOfferModel->EndDate(), AssetKey);
}

// Does not wait for the activation to finish, and neither does HideIcon.
void RemoveInterstitialAdOfferIconController::UpdateIconState(bool show) { Activate(show).RunSilent(); }

void RemoveInterstitialAdOfferIconController::HideIcon() { Activate(false).RunSilent(); }

Task<> RemoveInterstitialAdOfferIconController::Activate(bool show) {
  Log(show ? "[icon] can show true" : "[icon] can show false");
  co_await SetActive(show, true);
  if (!show) co_return;
  // Hiding has returned above, so the date and the animation are touched only when the icon is
  // switched on.
  UpdateExpireDate(_removeInterstitialAdOfferModel->EndDate());
  if (auto* view = View<RemoveInterstitialAdOfferIconView>()) view->StartAnimation();
}

Task<> RemoveInterstitialAdOfferIconController::ShowOffer() {
  // False marks an opening by tap, which the popup rule does not count.
  return _removeInterstitialAdOfferController->Show(false);
}

}  // namespace Kelvo::Lumora::Offers
