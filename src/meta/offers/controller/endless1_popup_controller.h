#pragma once

#include <memory>
#include <optional>

#include "meta/offers/controller/generic_offer_popup_controller.h"
#include "meta/offers/view/i_endless_offer_popup.h"

namespace Kelvo::Lumora {
namespace MainScene {
class IGameHeaderController;
class IInfiniteLifeController;
}  // namespace MainScene
namespace Network {
class BuyFreeEndlessOfferCommand;
class EndlessOfferClaimChestCommand;
}  // namespace Network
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
  static constexpr float FreeClaimTimeout = 30;
  static constexpr float ChestClaimTimeout = 10;
  static constexpr float AfterChestSeconds = 0.5f;

  void TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) override;
  Task<> OnDismissClicked() override { return GenericOfferPopupController::OnDismissClicked(); }
  Task<> OpenRemoteChest() override;

 protected:
  std::string PopupAssetKey() const override;
  void LogOfferSuccess() override {}
  void OnPurchaseSuccess(const Shop::RewardList& rewards) override;
  void OnPurchaseFailed() override;

 private:
  // One server claim. A reply that comes after its time-out has still been spent on the server, so it is granted on
  // arrival, without the popup's sequence.
  struct Claim {
    bool timedOut = false;
    bool answered = false;
    Shop::RewardList rewards;
  };

  Task<> ClaimFree(std::shared_ptr<Shop::PMPurchaseItem> item);
  Task<> ClaimPaid(std::shared_ptr<Shop::PMPurchaseItem> item);
  Task<> SendFreeClaim(std::shared_ptr<Claim> claim, int64_t offerId);
  Task<> SendChestClaim(std::shared_ptr<Claim> claim, int chestIndex, int64_t offerId);
  // True once the chest has been paid; false leaves it to be claimed again before the next cell.
  Task<bool> ClaimChest(int chestIndex);
  Task<> ShowClaimed(Shop::RewardList rewards);
  Task<> FailClaim();
  void GrantLate(const Shop::RewardList& rewards, std::string_view what);
  // Grants what the server has given, unless the store's purchase already has, and brings the header up to date.
  void ApplyRewards(const Shop::RewardList& rewards, bool updatePlayerModel);
  Ref<IEndlessOfferPopup> EndlessPopup() const { return Popup().As<IEndlessOfferPopup>(); }

  // Resolved at the first claim.
  Lazy<Network::BuyFreeEndlessOfferCommand> _freeCommand{this};
  Lazy<Network::EndlessOfferClaimChestCommand> _chestCommand{this};
  Inject<Player::IPlayerRewardApplier> _rewardApplier{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<Shop::IPurchaseItemFetcher> _fetcher{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<MainScene::IInfiniteLifeController> _infiniteLife{this};

  // What the popup shows since the last claim.
  std::shared_ptr<const Endless1Model> _shownModel;
  // A chest whose claim failed: it is claimed again before the next cell.
  std::optional<int> _unclaimedChest;
};

}  // namespace Kelvo::Lumora::Offers
