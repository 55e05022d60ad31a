/*
 * Hands the popup manager the offers still running whenever products are fetched, and decides when
 * one may open unasked. The start-up attempt needs an idle town and is not repeated once it has
 * shown an offer; TryShowRandomOffer asks only that some offer is active. When an offer expires,
 * the purchase items are requested again, and a fetch that reports back leads to the same reset.
 */
#include "meta/offers/controller/special_offer_manager.h"

#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/popups/queue_contexts.h"
#include "kit/store/i_purchase_service.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/panels/panel_manager.h"

namespace Kelvo::Lumora::Offers {
namespace {

// Each column of the town has room for this many icons.
constexpr int IconColumnRoom = 8;

}  // namespace

void SpecialOfferManager::Log(std::string_view message) { KelvoLogger::Info("[SpecialOfferManager] {0}", message); }

void SpecialOfferManager::Initialize() {
  _purchaseController->OnProductsFetched.Subscribe(this, [this] { OnProductsFetched().RunSilent(); });
  // Products that are already there are handled directly, without waiting for the next fetch.
  if (_purchaseService->IsInitialized()) OnProductsFetched().RunSilent();
  _offerPopupManager->AnyOfferExpired.Subscribe(
      this, [this](const std::shared_ptr<PMPopupOffer>& offer) { AnyOfferExpired(offer).RunSilent(); });
}

void SpecialOfferManager::Dispose() {
  _purchaseController->OnProductsFetched.Unsubscribe(this);
  _offerPopupManager->AnyOfferExpired.Unsubscribe(this);
}

Task<> SpecialOfferManager::OnProductsFetched() {
  const IconCountLimits limits = OfferIconLimits();
  std::vector<std::shared_ptr<PMPopupOffer>> offers;
  for (const auto& offer : _purchaseModel->Current().popupOfferItems) {
    // Offers past their end are left out, so the reset treats them as gone.
    if (!offer->IsExpired(_time->Now())) offers.push_back(offer);
  }
  co_await _offerPopupManager->ResetPopupOffers(std::move(offers), limits);
  // Waits for the reset, so the town's icons are refreshed with the new set of offers in place.
  _mainIconController->UpdateIcons();
}

IconCountLimits SpecialOfferManager::OfferIconLimits() const {
  // The left column offers only what its active icons leave free: with 3 of them, rightSide is 8
  // and leftSide is 5, so TotalSize() gives 13.
  return {.rightSide = IconColumnRoom,
          .leftSide = IconColumnRoom - _mainIconController->ActiveIconsOnSide(MainScene::IconSide::Left)};
}

bool SpecialOfferManager::IsScreenOnIdle() const {
  const auto context = _queueController->CurrentContext();
  // Having no current context counts as busy, as do any context but the town and panels that are
  // not yet initialized.
  return context && context->ContextType() == App::QueueContexts::Town && _panelManager->IsInitialized();
}

void SpecialOfferManager::TryShowOfferOnStartUp() { TryShowOffer(StartUpWait).RunSilent(); }

Task<> SpecialOfferManager::TryShowOffer(float wait) {
  const bool idle = IsScreenOnIdle();
  Log(fmt::format(
      "Try show on startup: didShowOfferAutomatically : {0}, isAppOnIdle : {1}, offerPopupManager.HasActiveOffers : "
      "{2}",
      BoolText(_didShowOfferAutomatically), BoolText(idle), BoolText(_offerPopupManager->HasActiveOffers())));
  if (!idle || !_offerPopupManager->HasActiveOffers() || _didShowOfferAutomatically) {
    Log("Don't show offer popup!");
    co_return;
  }
  if (wait > 0) co_await Delay(wait);
  // Stores the result, not simply true: an attempt that showed nothing leaves the flag false, and
  // a later call may try again.
  _didShowOfferAutomatically = co_await _offerPopupManager->TryShowRandomOffer(SpecialOfferLocation::SessionStart);
}

// Leaves _didShowOfferAutomatically alone, so an offer shown from here does not use up the
// start-up one.
Task<> SpecialOfferManager::TryShowRandomOffer(SpecialOfferLocation location) {
  if (!_offerPopupManager->HasActiveOffers()) {
    Log("There is no active offer to show!");
    co_return;
  }
  co_await _offerPopupManager->TryShowRandomOffer(location);
}

// A null offer only shortens the log line; the items are still requested.
Task<> SpecialOfferManager::AnyOfferExpired(std::shared_ptr<PMPopupOffer> offer) {
  Log(fmt::format("offer expired: {0}, fetching shop items", offer ? offer->ToString(_time->Now()) : ""));
  co_await _purchaseController->UpdatePurchaseItems();
}

}  // namespace Kelvo::Lumora::Offers
