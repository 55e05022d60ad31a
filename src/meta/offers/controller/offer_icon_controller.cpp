/*
 * Ties one offer to its icon in the town: Init hands the offer's end and icon path to the remote
 * icon base, which runs the countdown and calls back on taps and on expiry. Taps and expiry go on
 * to the delegate, held weakly, so an icon whose delegate is gone still handles its own state. The
 * view half passes on connection changes and may loop an animation when enabled.
 */
#include "meta/offers/controller/offer_icon_controller.h"

#include "engine/motion/animator.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<OfferIconView> Registration;

constexpr float ColumnsLayoutDuration = 0.35f;

}  // namespace

void OfferIconController::Init(std::shared_ptr<PMPopupOffer> offer, MainScene::IconSide side,
                               Weak<ISaleIconDelegate> delegate) {
  _offerItem = std::move(offer);
  _delegate = std::move(delegate);
  _assetKey = _offerItem && _offerItem->offerAssetConfig ? _offerItem->offerAssetConfig->RemoteIconPath() : "";
  // Without an offer the end is set to the present moment, so there is no time left to count down.
  RemoteIconController::Init({.priority = MainScene::IconPriority::Low,
                              .side = side,
                              .activeInScene = {"Town"},
                              .expireDate = _offerItem ? _offerItem->expireDate : _time->Now()},
                             _assetKey);
  // A running icon follows the newest end of its offer.
  if (_offerItem) UpdateExpireDate(_offerItem->expireDate);
}

Task<> OfferIconController::OnIconClicked() {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return;
  }
  co_await RemoteIconController::OnIconClicked();
  // The offer can end while the base handles the tap. The icon is then switched off and the
  // columns close the gap, and the delegate is not asked to open anything.
  if (!_offerItem || _offerItem->IsExpired(_time->Now())) {
    co_await SetActive(false, false);
    _mainIconController->UpdateAndShow(ColumnsLayoutDuration, Ease::OutBack).RunSilent();
    co_return;
  }
  if (const auto delegate = _delegate.Lock()) co_await delegate->OnSaleIconClicked(_offerItem);
}

void OfferIconController::OnIconTimerExpired() {
  RemoteIconController::OnIconTimerExpired();
  // The delegate is told with the offer before the icon is switched off.
  if (const auto delegate = _delegate.Lock()) delegate->OnSaleIconExpired(_offerItem);
  SetActive(false, true).RunSilent();
}

void OfferIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (auto* view = View()) view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
}

void OfferIconView::Configure(const Attributes& attributes) {
  IconViewBase::Configure(attributes);
  _resetAnimationWhenEnabled = attributes.GetBool("reset-animation-when-enabled");
  _resetAnimationName = attributes.GetText("reset-animation-name");
}

void OfferIconView::OnEnable() {
  IconViewBase::OnEnable();
  // The animation child is optional in the template, and an unnamed animation is never started.
  if (_animation && _resetAnimationWhenEnabled && !_resetAnimationName.empty()) {
    _animation->Play(_resetAnimationName, /*loops=*/true);
  }
}

}  // namespace Kelvo::Lumora::Offers
