#pragma once

#include <memory>
#include <optional>

#include "meta/offers/controller/endless_offer_claims.h"
#include "meta/offers/controller/generic_offer_popup_controller.h"
#include "meta/offers/tasks/endless_offer_tasks.h"
#include "meta/offers/view/i_endless_offer_popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class IEndlessOfferAnalytics;
}
namespace MainScene {
class IGameHeaderController;
class IInfiniteLifeController;
}  // namespace MainScene
namespace Popups {
class IBadNetworkPopupController;
}
namespace Shop {
class IChestAnimationController;
class IPurchaseItemFetcher;
class PMPurchaseModel;
}  // namespace Shop
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

// Drives a popup of the endless offer: a free cell is claimed from the server, a paid one bought through the store;
// then the catalogue is read again, and the popup moves on to the server's copy of the offer, or closes once the
// server no longer lists it. Each layout has a controller of its own.
class EndlessBasePopupController : public GenericOfferPopupController, public IEndlessOfferPopupDelegate {
 public:
  static constexpr int ChestSortingGroup = 100;
  // The art that every endless popup shares, beside the atlas of its offer's art key.
  static constexpr char CommonAssetKey[] = "EndlessOfferCommon";

  // A chain claimed to its end that the server still lists has a chest left unpaid, which is claimed now: no popup
  // opens for it any more, and no next cell would claim it.
  void Init(std::shared_ptr<PMPopupOffer> offer) override;
  // Ready once the popup, the atlas of the offer's art key and the shared art are all on the device.
  OfferStatusModel GetPopupStatus() const override;
  // Downloads all three, but only when the catalogue knows each: an offer whose art is missing never shows.
  Task<> Cache() override;
  void TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) override;
  Task<> OnDismissClicked() override { return GenericOfferPopupController::OnDismissClicked(); }
  Task<> PlayChestAnimation(Shop::ChestAnimationData data) override;
  std::optional<int> UnpaidChest() const override;
  Task<> OpenPack(Cards::CardPackAnimationData data) override;

 protected:
  std::string PopupAssetKey() const override;
  // Also once every cell is claimed.
  bool IsOver() const override;
  void LogPopupOpenAnalyticsEvent() override;
  void LogOfferSuccess() override {}
  void OnPurchaseSuccess(const Shop::RewardList& rewards) override;
  void OnPurchaseFailed() override;
  // A claim refreshes the catalogue itself, once it has shown what was granted.
  void OnPurchaseCompleted(bool isSuccess) override;

  // The offer as the popup shows it now, one claim after another.
  std::shared_ptr<const EndlessOfferModel> CurrentModel() const;
  // The checkpoint chest that claiming the next cell reaches; none in a layout whose chests are cells.
  virtual std::optional<int> ChestReachedByNext() const { return std::nullopt; }
  // Brings the header up to date with what a claim has granted.
  void RefreshHeader(const Shop::RewardList& rewards);
  EndlessOfferOpenChestTask& OpenChestTask() { return *_openChestTask; }

 private:
  // The atlas of the offer's art key; empty without one.
  std::string SpriteAtlasKey() const;
  Task<> ClaimFree(std::shared_ptr<Shop::PMPurchaseItem> item);
  Task<> ClaimPaid(std::shared_ptr<Shop::PMPurchaseItem> item);
  Task<> ShowClaimed(Shop::RewardList rewards);
  Task<> FailClaim();
  // A checkpoint chest of the offer that its count has reached and that is neither paid nor written down to be
  // claimed.
  std::optional<int> MissedChest(const EndlessOfferModel* offer) const;
  // Sends again a claim left unanswered, then claims a missed chest of the offer.
  Task<EndlessOfferClaims::Settlement> SettleClaims(std::shared_ptr<const EndlessOfferModel> offer);
  // Reports the offer's free cell `offer->currentCount` when an answer that came too late grants it.
  void ReportLateFreeCell(std::shared_ptr<const EndlessOfferModel> offer);
  Ref<IEndlessOfferPopup> EndlessPopup() const { return Popup().As<IEndlessOfferPopup>(); }

  Inject<EndlessOfferClaims> _claims{this};
  Inject<BuyFreeEndlessOfferTask> _buyFreeTask{this};
  Inject<EndlessOfferOpenChestTask> _openChestTask{this};
  Lazy<Analytics::IEndlessOfferAnalytics> _analytics{this};
  Lazy<Shop::IChestAnimationController> _chestAnimation{this};
  Lazy<Cards::ICardRewardController> _cardRewards{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<Shop::IPurchaseItemFetcher> _fetcher{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<MainScene::IInfiniteLifeController> _infiniteLife{this};

  // What the popup shows since the last claim.
  std::shared_ptr<const EndlessOfferModel> _shownModel;
};

}  // namespace Kelvo::Lumora::Offers
