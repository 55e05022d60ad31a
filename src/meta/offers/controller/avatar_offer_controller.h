#pragma once

#include <optional>

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/offers/i_avatar_offer_controller.h"
#include "meta/offers/view/i_avatar_offer_popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class AvatarOfferAnalytics;
class IPlayerProfileAnalytics;
}  // namespace Analytics
namespace Game {
class GameModel;
}
namespace MainScene {
class IGameHeaderController;
}
namespace Player {
class PlayerModel;
class TimeModel;
}  // namespace Player
namespace Popups {
class IBadNetworkPopupController;
}
namespace Profile {
class AvatarModel;
class IAvatarController;
class IGetShopBundlesTask;
class IUnlockAvatarBundleTask;
}  // namespace Profile
namespace Shop {
class IPMPurchaseController;
class IShopController;
class PMPurchaseModel;
}  // namespace Shop
namespace Ui {
class IAvatarProvider;
class InGameNotificationController;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

class AvatarOfferModel;

// Keeps the avatar offer in step with the catalogue, opens its popup by itself back in the town or from its icon, and
// sells its bundles: one for coins through the profile's unlock, or all of them through the store.
class AvatarOfferController final : public Object,
                                    public IAvatarOfferController,
                                    public IAvatarOfferPopupDelegate,
                                    public Game::ILevelLifecycle,
                                    public IInitializable,
                                    public IDisposable {
 public:
  // When the offer last opened by itself.
  static constexpr char PrefKey[] = "IsAvatarOfferShownToday";

  void Initialize() override;
  void Dispose() override;

  Task<> Show(bool isAutoShow) override;
  Task<> TryShow() override;

  Task<bool> PurchaseWithInGameCost(int bundleId) override;
  Task<bool> PurchaseAll() override;
  Task<> FetchOffers() override;
  bool IsOfferActive() const override;
  void ShowNotification() override;

  std::string_view LifecycleName() const override { return "AvatarOffer"; }
  Task<> OnBackInTown() override { return TryShow(); }

  bool IsShownToday() const;
  // Whether the offer opened by itself at most a day before `now`, by what `settings` keep of it; a date later than
  // `now` counts as that day's too.
  static bool IsShownToday(const IDataPersistenceWithDeletionList& settings, DateTime now);
  bool HasConnection() const;
  bool CanPurchaseWithCoin(int64_t costAmount) const;

 private:
  void UpdateOffer();
  Task<> WaitForAvatars();
  Task<> UpdateIcon();
  Task<bool> AreBundlesDownloaded();
  Task<> ShowShopForCoins();
  void SetLoading(bool isVisible) const;
  Ref<IAvatarOfferPopup> Popup() const { return _popup.Lock(); }

  Inject<AvatarOfferModel> _avatarOfferModel{this};
  Lazy<IAvatarOfferIconController> _iconController{this};
  Lazy<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  Inject<INetworkChecker> _networkChecker{this};
  Lazy<IQueueController> _queueController{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Shop::IPMPurchaseController> _purchaseController{this};
  Inject<Shop::PMPurchaseModel> _purchaseModel{this};
  Lazy<Shop::IShopController> _shopController{this};
  Lazy<Profile::IUnlockAvatarBundleTask> _unlockAvatarBundleTask{this};
  Lazy<Profile::IGetShopBundlesTask> _getShopBundlesTask{this};
  Inject<Profile::AvatarModel> _avatarModel{this};
  Inject<Profile::IAvatarController> _avatarController{this};
  Inject<Ui::IAvatarProvider> _avatarProvider{this};
  Inject<Player::PlayerModel> _playerModel{this};
  Inject<Player::TimeModel> _time{this};
  Inject<Game::GameModel> _gameModel{this};
  Lazy<MainScene::IGameHeaderController> _gameHeaderController{this};
  Lazy<Ui::InGameNotificationController> _inGameNotificationController{this};
  Lazy<Analytics::IPlayerProfileAnalytics> _profileAnalytics{this};
  Inject<Analytics::AvatarOfferAnalytics> _avatarOfferAnalytics{this};

  Weak<IAvatarOfferPopup> _popup;
  // The refresh of the shop's bundles that the latest popup started.
  std::optional<Task<bool>> _fetchTask;
};

}  // namespace Kelvo::Lumora::Offers
