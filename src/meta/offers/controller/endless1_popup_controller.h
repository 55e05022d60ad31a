#pragma once

#include <memory>
#include <optional>

#include "meta/offers/controller/endless_offer_claims.h"
#include "meta/offers/controller/generic_offer_popup_controller.h"
#include "meta/offers/view/i_endless_offer_popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class IEndlessOfferAnalytics;
}
namespace MainScene {
class IGameHeaderController;
class IInfiniteLifeController;
}  // namespace MainScene
namespace Player {
class IPlayerRewardApplier;
}
namespace Popups {
class IBadNetworkPopupController;
}
namespace Shop {
class IPurchaseItemFetcher;
class PMPurchaseModel;
}  // namespace Shop
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

// Drives the column layout of the endless offer: a free cell is claimed from the server, a paid one bought through
// the store; then the catalogue is read again, and the popup moves on to the server's copy of the offer, or closes
// once the server no longer lists it. A count that reaches a checkpoint opens its chest.
class Endless1PopupController final : public GenericOfferPopupController, public IEndlessOfferPopupDelegate {
 public:
  static constexpr float AfterChestSeconds = 0.5f;

  void TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) override;
  Task<> OnDismissClicked() override { return GenericOfferPopupController::OnDismissClicked(); }
  Task<> OpenRemoteChest() override;

 protected:
  std::string PopupAssetKey() const override;
  void LogPopupOpenAnalyticsEvent() override;
  void LogOfferSuccess() override {}
  void OnPurchaseSuccess(const Shop::RewardList& rewards) override;
  void OnPurchaseFailed() override;

 private:
  Task<> ClaimFree(std::shared_ptr<Shop::PMPurchaseItem> item);
  Task<> ClaimPaid(std::shared_ptr<Shop::PMPurchaseItem> item);
  // True once the chest has been paid; false leaves it to be claimed again before the next cell.
  Task<bool> ClaimChest(int chestIndex);
  // The offer as the popup shows it now, one claim after another.
  std::shared_ptr<const EndlessOfferModel> CurrentModel() const;
  // The checkpoint that claiming the next cell reaches.
  std::optional<int> ChestReachedByNext() const;
  Task<> ShowClaimed(Shop::RewardList rewards);
  Task<> FailClaim();
  // Grants what the server has given, unless the store's purchase already has, and brings the header up to date.
  void ApplyRewards(const Shop::RewardList& rewards, bool updatePlayerModel);
  Ref<IEndlessOfferPopup> EndlessPopup() const { return Popup().As<IEndlessOfferPopup>(); }

  Inject<EndlessOfferClaims> _claims{this};
  Lazy<Analytics::IEndlessOfferAnalytics> _analytics{this};
  Inject<Player::IPlayerRewardApplier> _rewardApplier{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<Shop::IPurchaseItemFetcher> _fetcher{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<MainScene::IInfiniteLifeController> _infiniteLife{this};

  // What the popup shows since the last claim.
  std::shared_ptr<const Endless1Model> _shownModel;
};

}  // namespace Kelvo::Lumora::Offers
