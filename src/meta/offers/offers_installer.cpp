#include "meta/offers/offers_installer.h"

#include "analytics/avatar_offer_analytics.h"
#include "analytics/endless_offer_analytics.h"
#include "analytics/special_offer_analytics.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/offers/controller/avatar_offer_controller.h"
#include "meta/offers/controller/avatar_offer_icon_controller.h"
#include "meta/offers/controller/endless_offer_claims.h"
#include "meta/offers/controller/offer_picker.h"
#include "meta/offers/controller/offer_popup_manager.h"
#include "meta/offers/controller/remove_interstitial_ad_offer_controller.h"
#include "meta/offers/controller/remove_interstitial_ad_offer_icon_controller.h"
#include "meta/offers/controller/special_offer_manager.h"
#include "meta/offers/model/avatar_offer_model.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "meta/offers/tasks/endless_offer_tasks.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Offers {
namespace {

using Wire::PopupOfferData;

template <class Offer, class Data>
std::shared_ptr<PMPopupOffer> Configured(const Data* data) {
  auto offer = std::make_shared<Offer>();
  if (data) offer->Configure(*data);
  return offer;
}

std::shared_ptr<PMPopupOffer> Skipped(const Wire::PopupOfferT& source, std::string_view reason) {
  KelvoLogger::Warn("[PopupOfferKinds] Offer {0} is left out: {1}", source.offer_id, reason);
  return nullptr;
}

std::shared_ptr<PMPopupOffer> MakeEndless(const Wire::PopupOfferT& source) {
  // The offer's layout is known only by its art, so without it the catalogue is not read at all.
  if (!source.remote_asset_key) {
    throw std::invalid_argument(fmt::format("The endless offer {0} has no RemoteAssetKey.", source.offer_id));
  }
  const Wire::EndlessOfferT* data = source.offer_data.AsEndlessOffer();
  const std::string& layout = source.remote_asset_key->template_key;
  if (layout == "Endless1") return Configured<Endless1Model>(data);
  if (layout == "Endless2") return Configured<Endless2Model>(data);
  return Configured<EndlessOfferModel>(data);
}

std::shared_ptr<PMPopupOffer> MakeChooseOne(const Wire::PopupOfferT& source) {
  // Three columns and the bundle of all of them.
  if (source.purchase_packages.size() != ChooseOneOfferModel::ItemCount) {
    return Skipped(source, "a choose-one offer needs four packages");
  }
  // Each column shows every reward that it sells; the bundle of all shows only its price.
  const auto isBooster = [](const auto& line) { return line && line->item && line->item->data.AsBooster(); };
  for (std::size_t column = 0; column + 1 < ChooseOneOfferModel::ItemCount; ++column) {
    const auto& package = source.purchase_packages[column];
    if (!package) return Skipped(source, "a choose-one offer with an empty package");
    const auto boosters = static_cast<std::size_t>(std::ranges::count_if(package->items, isBooster));
    if (boosters > ChooseOneOfferModel::ColumnBoosters ||
        package->items.size() - boosters > ChooseOneOfferModel::ColumnOtherRewards) {
      return Skipped(source, "a choose-one column sells more than it can show");
    }
  }
  return std::make_shared<ChooseOneOfferModel>();
}

std::shared_ptr<PMPopupOffer> MakeAvatarOffer(const Wire::PopupOfferT& source) {
  // The first package sells every bundle of the offer, and nothing else.
  const auto isBundle = [](const auto& line) { return line && line->item && line->item->data.AsAvatarBundle(); };
  if (source.purchase_packages.empty() || !source.purchase_packages.front() ||
      source.purchase_packages.front()->items.empty() ||
      !std::ranges::all_of(source.purchase_packages.front()->items, isBundle)) {
    return Skipped(source, "an avatar offer whose first package is not its bundles");
  }
  return Configured<AvatarOfferPurchaseModel>(source.offer_data.AsAvatarOffer());
}

void AddKinds(Shop::PopupOfferKinds& kinds) {
  kinds.Add(static_cast<int>(PopupOfferData::EndlessOffer), MakeEndless);
  kinds.Add(static_cast<int>(PopupOfferData::RemoveInterstitialAdOffer), [](const Wire::PopupOfferT& source) {
    return Configured<RemoveInterstitialAdPurchaseOfferModel>(source.offer_data.AsRemoveInterstitialAdOffer());
  });
  kinds.Add(static_cast<int>(PopupOfferData::ChooseOneOffer), MakeChooseOne);
  kinds.Add(static_cast<int>(PopupOfferData::AvatarOffer), MakeAvatarOffer);
}

}  // namespace

void InstallOfferKinds(Scope& root) { root.Bind<Shop::PopupOfferKinds>().OnCreated<Shop::PopupOfferKinds>(AddKinds); }

void InstallOffers(Scope& main) {
  main.Bind<Analytics::SpecialOfferAnalytics, Analytics::ISpecialOfferAnalytics>();
  main.Bind<Analytics::EndlessOfferAnalytics, Analytics::IEndlessOfferAnalytics>();
  main.Bind<OfferPicker>();
  // Eager, to ask again at each login for an endless claim whose answer was lost.
  main.Bind<EndlessOfferClaims>().Eager();
  main.Bind<BuyFreeEndlessOfferTask>();
  main.Bind<EndlessOfferOpenChestTask>();
  main.Bind<OfferPopupManager>();
  // The start-up sequence of the root scope opens the first offer.
  main.Bind<SpecialOfferManager, ISpecialOfferManager>().Export();
  main.Bind<RemoveInterstitialAdOfferModel>();
  // Ready before the offer's controller, which may show it as it starts.
  main.Bind<RemoveInterstitialAdOfferIconController>().Eager();
  // The level's way back to the town and the interstitials ask it.
  main.Bind<RemoveInterstitialAdOfferController, IRemoveInterstitialAdOfferController>().Eager().Export();
  main.Bind<Analytics::AvatarOfferAnalytics>();
  main.Bind<AvatarOfferModel>();
  main.Bind<AvatarOfferIconIconController, IAvatarOfferIconController>().Eager();
  // The level's way back to the town asks it.
  main.Bind<AvatarOfferController, IAvatarOfferController, Game::ILevelLifecycle>().Eager().Export();
}

}  // namespace Kelvo::Lumora::Offers
