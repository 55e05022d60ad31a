#pragma once

#include "board/session/i_level_lifecycle.h"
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
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Shop {
class IPMPurchaseController;
class PMPurchaseModel;
}  // namespace Kelvo::Lumora::Shop

namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}

namespace Kelvo::Lumora::Services {
class AdMonModel;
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
// itself and from the icon, and reports the spins used. A player without a wheel who wins a level at one of the
// ad milestones, as at the spin's unlock level, has it fetched once more after the next player sync: never more than
// twice from the server in a run.
class LuckySpinController final : public Object,
                                  public Game::ILevelLifecycle,
                                  public IInitializable,
                                  public IDisposable {
 public:
  static constexpr char AssetLabelKey[] = "LuckySpin";
  static constexpr int MaxServerFetches = 2;

  void Initialize() override;
  void Dispose() override;

  std::string_view LifecycleName() const override { return "LuckySpin"; }
  void OnLevelCompleted() override;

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
  Inject<Services::AdMonModel> _adMonModel{this};
  Inject<Player::PlayerModel> _playerModel{this};
  bool _didShowPopupInSession = false;
  int _serverFetches = 0;
  // The player's level that the next fetch waits for the server to have.
  int _fetchFromLevel = 0;
  bool _canSyncEvent = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
