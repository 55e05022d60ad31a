#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}

namespace Kelvo::Lumora::Player {
class IPlayerSyncController;
class IPlayerRewardApplier;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Shop {
class IPMPurchaseController;
class PMPurchaseModel;
}  // namespace Kelvo::Lumora::Shop

namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}

namespace Kelvo::Lumora::Services {
class IPurchaseService;
struct PurchaseResult;
}  // namespace Kelvo::Lumora::Services

namespace Kelvo::Lumora::LiveEvents {

class LuckySpinInteractor;
class LuckySpinModel;
class LuckySpinPopupController;

// The lucky spin's icon in the town's left column, with the event's countdown.
class LuckySpinIconController final : public MainScene::RemoteIconController {
 public:
  static constexpr char IconAssetKey[] = "LuckySpinIcon";

  void Initialize() override;
  Task<> ShowIcon();
  void HideIcon();

  Task<> OnIconClicked() override;
  void OnIconTimerExpired() override;

  Event<> LuckySpinIconClicked;

 private:
  static void Log(std::string_view message);

  Inject<LuckySpinModel> _luckySpinModel{this};
};

// Runs the lucky spin in the town: fetches its state at the start (from the cache when the first connectivity change
// is away from connected, from the server after the first player sync), shows the icon, opens the popup once by
// itself and from the icon, and reports the spins used.
class LuckySpinController final : public Object, public IInitializable, public IDisposable {
 public:
  static constexpr char AssetLabelKey[] = "LuckySpin";

  void Initialize() override;
  void Dispose() override;

 private:
  void OnPlayerSyncSuccess();
  void OnConnectionStatusChanged(NetworkStatus status);
  void FetchEvent(bool readCache);
  Task<> OnEventResponse();
  Task<bool> IsAssetReady();
  void TryToShowPopup(bool autoShow);
  void OnIconClicked() { TryToShowPopup(false); }
  void OnSpinCompleted();
  void OnPurchaseResult(const Services::PurchaseResult& result);
  Task<> ClaimBoughtSpin();
  void SyncSpinCount();
  void UpdateCost();
  static void Log(std::string_view message);

  Inject<LuckySpinIconController> _luckySpinIconController{this};
  Inject<LuckySpinPopupController> _luckySpinPopupController{this};
  Inject<GlyphPredrawer> _glyphs{this};
  Inject<Player::IPlayerSyncController> _playerSyncController{this};
  Inject<INetworkChecker> _networkChecker{this};
  Inject<LuckySpinInteractor> _interactor{this};
  Inject<LuckySpinModel> _luckySpinModel{this};
  Inject<Shop::IPMPurchaseController> _purchaseController{this};
  Inject<Shop::PMPurchaseModel> _purchaseModel{this};
  Inject<Services::IPurchaseService> _store{this};
  Inject<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  bool _didShowPopupInSession = false;
  bool _canSyncEvent = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
