/*
 * Keeps the set of live offers in step with the catalogue and decides which may open.
 * ResetPopupOffers drops the offers that are gone, files new ones and then prepares icons and art.
 * Each filed offer has an entry under its id with a popup controller, an icon and a limit checker,
 * while _activeOffers holds the records in order. Automatic opens go through TryShowRandomOffer
 * and Show with their limits; taps on an icon go straight to InternalTryShow. Entries can vanish
 * during an await, so they are looked up again afterwards or their controllers are held by
 * reference.
 */
#include "meta/offers/controller/offer_popup_manager.h"

#include <fmt/ranges.h>

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/offers/controller/choose_one_offer_popup_controller.h"
#include "meta/offers/controller/endless1_popup_controller.h"
#include "meta/offers/controller/generic_offer_popup_controller.h"
#include "meta/offers/controller/offer_limit_checker.h"
#include "meta/offers/controller/offer_picker.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {

using Shop::PopupOfferType;

std::string IconCountLimits::ToString() const {
  return fmt::format("RightSide: {0}, LeftSide: {1}", rightSide, leftSide);
}

Task<> OfferPopupManager::ResetPopupOffers(std::vector<std::shared_ptr<PMPopupOffer>> newOfferList,
                                           IconCountLimits limits) {
  if (newOfferList.empty()) {
    KelvoLogger::Warn("[SpecialOfferManager] - [ResetPopupOffers], there is no offer. Deactivating all offers");
    while (!_activeOffers.empty()) DeactivateOffer(_activeOffers.front(), false);
    co_return;
  }
  // Collected first because DeactivateOffer erases from _activeOffers, which must not happen while
  // that list is being walked.
  std::vector<std::shared_ptr<PMPopupOffer>> gone;
  for (const auto& offer : _activeOffers) {
    if (std::ranges::none_of(newOfferList, [&](const auto& fresh) { return fresh->offerId == offer->offerId; })) {
      gone.push_back(offer);
    }
  }
  for (const auto& offer : gone) DeactivateOffer(offer, false);
  // Runs after the removals and before the icons, which are set up from the resulting
  // _activeOffers.
  CreateControllers(newOfferList);
  KelvoLogger::Info("[SpecialOfferManager] - [ResetPopupOffers] Active offers count: {0}, offers: {1}",
                    _activeOffers.size(), ActiveOfferIds());
  co_await InitOffersAndActivateIcons(limits);
}

// The offer is taken by value on purpose: callers pass elements of _activeOffers, and a reference
// would dangle once the element is erased, before the last log line reads it.
void OfferPopupManager::DeactivateOffer(std::shared_ptr<PMPopupOffer> offer, bool reloadAllIcons) {
  if (!offer) return;
  const auto found = _entries.find(offer->offerId);
  if (found != _entries.end()) {
    // This reference keeps the icon alive until it is disposed, independent of the entry erased
    // below.
    const Ref<OfferIconController> icon = found->second.icon;
    icon->SetActive(false, reloadAllIcons).RunSilent();
    icon->Dispose();
    _entries.erase(found);
  }
  std::erase_if(_activeOffers, [&](const auto& active) { return active->offerId == offer->offerId; });
  KelvoLogger::Info("[SpecialOfferManager] - OFFER Deactivated: {0}", offer->ToString(_time->Now()));
}

void OfferPopupManager::CreateControllers(const std::vector<std::shared_ptr<PMPopupOffer>>& newOffers) {
  KelvoLogger::Info("[SpecialOfferManager] - [CreateControllers] Active offers: {0}", ActiveOfferIds());
  for (const auto& offer : newOffers) {
    // A known offer gets its new record in the old place and keeps its controllers and counts; a
    // new one is added at the end. Active 1, 2 with a fresh list of 2, 3, 1 becomes 1, 2, 3. That
    // order later decides which side an icon takes and which offers find no room.
    const auto active = std::ranges::find(_activeOffers, offer->offerId, &PMPopupOffer::offerId);
    if (active != _activeOffers.end()) {
      *active = offer;
    } else {
      FillValues(offer);
    }
  }
}

Ref<GenericOfferPopupController> OfferPopupManager::MakePopupController(const PMPopupOffer& offer) {
  switch (offer.popupOfferType) {
    case PopupOfferType::SpecialPopupOffer:
      return Make<GenericOfferPopupController>();
    case PopupOfferType::ChooseOneOffer:
      return Make<ChooseOneOfferPopupController>();
    case PopupOfferType::EndlessOffer:
      // Both endless layouts share one offer type, so the class of the model decides. An endless
      // offer of neither class gets no popup.
      if (dynamic_cast<const Endless1Model*>(&offer)) return Make<Endless1PopupController>();
      if (dynamic_cast<const Endless2Model*>(&offer)) return Make<Endless2PopupController>();
      return nullptr;
    default:
      return nullptr;
  }
}

void OfferPopupManager::FillValues(const std::shared_ptr<PMPopupOffer>& offer) {
  const PopupOfferType kind = offer->popupOfferType;
  // These kinds are passed over without a warning; any other kind for which no popup can be made
  // is logged below.
  if (kind == PopupOfferType::None || kind == PopupOfferType::RemoveAdOffer || kind == PopupOfferType::AvatarOffer) {
    return;
  }
  // Decided before anything is filed, so that an offer that cannot open leaves nothing half made behind.
  const Ref<GenericOfferPopupController> popup = MakePopupController(*offer);
  if (!popup) {
    KelvoLogger::Warn("[SpecialOfferManager] - No popup for offer {0} of layout {1}; it is skipped", offer->offerId,
                      offer->offerAssetConfig ? offer->offerAssetConfig->templateKey : "");
    return;
  }
  // The icon receives its offer, side and delegate only later, in InitAndCache.
  const auto icon = Make<OfferIconController>();
  icon->Initialize();
  _activeOffers.push_back(offer);
  _entries[offer->offerId] = {.popup = popup, .icon = icon, .limits = Make<OfferLimitChecker>()};
}

Task<> OfferPopupManager::InitOffersAndActivateIcons(IconCountLimits limits) {
  // Offers that a later rebuild removes meanwhile are let go.
  const std::vector<std::shared_ptr<PMPopupOffer>> offers = _activeOffers;
  for (std::size_t index = 0; index < offers.size(); ++index) {
    const std::shared_ptr<PMPopupOffer>& offer = offers[index];
    // With rightSide 2 and a TotalSize of 5, offers 0 and 1 go right, 2 to 4 go left, and offer 5
    // onwards is skipped. A skipped offer stays filed, but its controllers are not given the new
    // record in this pass.
    if (std::cmp_greater_equal(index, limits.TotalSize())) {
      KelvoLogger::Info("[SpecialOfferManager] - Exceeded icon room limit. skipping OFFER ID = {0}", offer->offerId);
      continue;
    }
    const auto side = std::cmp_less(index, limits.rightSide) ? MainScene::IconSide::Right : MainScene::IconSide::Left;
    co_await InitAndCache(offer, side);
    // Looked up only after the downloads, since a rebuild during the await may have erased the
    // entry.
    const Entry* entry = Find(offer->offerId);
    if (!entry) continue;
    const bool active = IsOfferActive(*offer);
    // The temporary reference holds the icon until SetActive has finished, even if the entry is
    // erased meanwhile.
    co_await Ref(entry->icon)->SetActive(active, false);
    KelvoLogger::Info("[SpecialOfferManager] - OFFER({0}) init Result: {1}", offer->offerId, BoolText(active));
  }
}

Task<> OfferPopupManager::InitAndCache(std::shared_ptr<PMPopupOffer> offer, MainScene::IconSide side) {
  const Entry* entry = Find(offer->offerId);
  if (!entry) co_return;
  // Both controllers are held by reference because the entry itself must not be used after the
  // await below.
  const Ref<OfferIconController> icon = entry->icon;
  const Ref<GenericOfferPopupController> popup = entry->popup;
  icon->Init(offer, side, Weak<ISaleIconDelegate>(this));
  // Must come before GetPopupStatus, which finds the art's key through the offer given here.
  popup->Init(offer);
  std::vector<Task<>> downloads;
  if (!icon->IsAssetReady()) downloads.push_back(icon->Cache());
  // Only missing assets are fetched, icon and popup side by side. If both are ready there is
  // nothing to await.
  if (popup->GetPopupStatus().assetStatus == OfferAssetStatus::MissingAsset) downloads.push_back(popup->Cache());
  if (!downloads.empty()) co_await WhenAll(downloads);
  KelvoLogger::Info("[SpecialOfferManager] - TryInitOffer: after CACHING -> PopupStatus:{0}, iconStatus: {1}",
                    popup->GetPopupStatus().ToString(), BoolText(icon->IsAssetReady()));
}

// An offer is active when icon and popup art are both there and neither the controller nor the
// record calls it over. The open limits are not part of this, so an icon stays usable after the
// automatic opens are used up.
bool OfferPopupManager::IsOfferActive(const PMPopupOffer& offer) const {
  const Entry* entry = Find(offer.offerId);
  if (!entry) return false;
  const OfferStatusModel status = entry->popup->GetPopupStatus();
  const bool iconReady = entry->icon->IsAssetReady();
  // An endless chain claimed to its end is over before its time runs out.
  const bool active =
      iconReady && status.assetStatus == OfferAssetStatus::Ready && !status.isExpired && !offer.IsExpired(_time->Now());
  KelvoLogger::Info("[SpecialOfferManager] - IsOfferActive: {0}, popupStatus: {1}, icon: {2}", BoolText(active),
                    status.ToString(), BoolText(iconReady));
  return active;
}

// Filters by art and session limit only. The daily limit and the expiry are tested in Show, which
// may still turn the pick down.
std::vector<std::shared_ptr<PMPopupOffer>> OfferPopupManager::GetReadyOffers() const {
  std::vector<std::shared_ptr<PMPopupOffer>> ready;
  for (const auto& offer : _activeOffers) {
    const Entry* entry = Find(offer->offerId);
    if (!entry) continue;
    // A chain claimed to its end is listed only until its reached chest is paid, and has no popup left to open: picked,
    // it would leave the player with nothing that time.
    if (const auto* endless = dynamic_cast<const EndlessOfferModel*>(offer.get()); endless && endless->IsClaimedAll()) {
      KelvoLogger::Info("[SpecialOfferManager] Offer {0} is claimed to its end", offer->offerId);
      continue;
    }
    const OfferStatusModel status = entry->popup->GetPopupStatus();
    const bool assetReady = status.assetStatus == OfferAssetStatus::Ready;
    KelvoLogger::Info("[SpecialOfferManager] Offer {0} isAssetReady: {1}, canAutoOpen: {2}", offer->offerId,
                      BoolText(assetReady), BoolText(!status.hasReachedSessionAutoOpenLimit));
    if (assetReady && !status.hasReachedSessionAutoOpenLimit) ready.push_back(offer);
  }
  return ready;
}

Task<bool> OfferPopupManager::TryShowRandomOffer(SpecialOfferLocation location) {
  // The picker gives null when nothing is ready, and Show answers false for it.
  const std::shared_ptr<PMPopupOffer> offer = _picker->GetRandomReadyOffer(GetReadyOffers());
  KelvoLogger::Info("[SpecialOfferManager] offer {0} will be shown", offer ? std::to_string(offer->offerId) : "");
  co_return co_await Show(offer, true, location);
}

Task<bool> OfferPopupManager::Show(std::shared_ptr<PMPopupOffer> offer, bool autoOpen, SpecialOfferLocation location) {
  KelvoLogger::Info("[SpecialOfferManager] - [Show] offer: {0}, autoOpen: {1}", offer ? offer->offerId : 0,
                    BoolText(autoOpen));
  if (!offer) {
    KelvoLogger::Info("[SpecialOfferManager] - [Show] offer is null !!1!");
    co_return false;
  }
  // An open that is not automatic is neither held back by the limits nor counted against them.
  if (!autoOpen) co_return co_await InternalTryShow(offer, location);
  const bool limited = DidReachAutoOpenLimit(*offer);
  KelvoLogger::Info("[SpecialOfferManager] - [Show] offer: {0}, autoOpen, hasReachedAutoOpenLimit: {1}", offer->offerId,
                    BoolText(limited));
  // InternalTryShow returns only after the show is over, so the open is counted at its end. An
  // offer that was limited or not active costs no count.
  if (limited || !co_await InternalTryShow(offer, location)) co_return false;
  IncreaseShowCount(*offer);
  co_return true;
}

// An offer without an entry counts as limited. The session limit is asked first, and the stored
// count is read only if the offer has a daily limit: with a dailyShowLimit of 3, a count of 2
// allows one more open and 3 does not.
bool OfferPopupManager::DidReachAutoOpenLimit(const PMPopupOffer& offer) const {
  const Entry* entry = Find(offer.offerId);
  if (!entry) return true;
  if (entry->popup->GetPopupStatus().hasReachedSessionAutoOpenLimit) return true;
  return offer.ShouldCheckDailyLimit() &&
         entry->limits->GetShowCount(offer.offerId, offer.expireDate) >= offer.dailyShowLimit;
}

void OfferPopupManager::IncreaseShowCount(const PMPopupOffer& offer) {
  // The offer may have been dropped while its popup was open; there is then nothing left to count
  // on.
  const Entry* entry = Find(offer.offerId);
  if (!entry) return;
  // This count is saved and survives a restart, while the session count below lives only as long
  // as the popup controller.
  entry->limits->IncreaseShowCount(offer.offerId, offer.expireDate);
  entry->popup->IncreaseSessionAutoShowCount();
}

Task<bool> OfferPopupManager::InternalTryShow(std::shared_ptr<PMPopupOffer> offer, SpecialOfferLocation location) {
  if (!offer) {
    KelvoLogger::Info("[SpecialOfferManager] - [TryShow] offer is null !!1!");
    co_return false;
  }
  const bool active = IsOfferActive(*offer);
  KelvoLogger::Info("[SpecialOfferManager] - [TryShow]  result: canShow: {0} --> isOfferActive: {1}", BoolText(active),
                    BoolText(active));
  if (!active) {
    KelvoLogger::Info("[SpecialOfferManager] - [TryShow] Offer is not active offer id: {0}", offer->offerId);
    co_return false;
  }
  const Entry* entry = Find(offer->offerId);
  if (!entry) {
    KelvoLogger::Info("[SpecialOfferManager] - [TryShow] Could not found IconController. WTF! offerId: {0}",
                      offer->offerId);
    co_return false;
  }
  // The controller outlives a rebuild that drops its offer while the popup shows.
  const Ref<GenericOfferPopupController> popup = entry->popup;
  co_await popup->ShowAndAwaitUntilDismiss(SpecialOfferPopupData(offer, location));
  co_return true;
}

// The tap on the icon waits until the popup is closed; whether it opened at all is not reported
// back.
Task<> OfferPopupManager::OnSaleIconClicked(std::shared_ptr<PMPopupOffer> offer) {
  co_await InternalTryShow(std::move(offer), SpecialOfferLocation::Icon);
}

// Only passes the news on. The offer stays filed until DeactivateOffer is called for it.
void OfferPopupManager::OnSaleIconExpired(std::shared_ptr<PMPopupOffer> offer) { AnyOfferExpired.Raise(offer); }

// Null for an offer that is not filed. The pointer leads into _entries, so it must not be kept
// across an await or a deactivation.
const OfferPopupManager::Entry* OfferPopupManager::Find(int64_t offerId) const {
  const auto found = _entries.find(offerId);
  return found == _entries.end() ? nullptr : &found->second;
}

// For the log only; each id is followed by a comma, so 12 and 15 give "12,15,".
std::string OfferPopupManager::ActiveOfferIds() const {
  std::string ids;
  for (const auto& offer : _activeOffers) ids += fmt::format("{0},", offer->offerId);
  return ids;
}

}  // namespace Kelvo::Lumora::Offers
