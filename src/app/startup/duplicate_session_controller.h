#pragma once

#include "app/player/player_sync_controller.h"
#include "app/startup/restart_app_from_root_task.h"

namespace Kelvo::Lumora::Network {
class IFlatWebService;
}
namespace Kelvo::Lumora::Ui {
struct IPopupCanvas;
struct ISwipeManager;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::App {

class DuplicateSessionPopup;

// Stops the game when the account is in use on another device, and restarts it once the player has reconnected or
// the other device's progress has arrived.
class DuplicateSessionController final : public Object,
                                         public Player::IPlayerSyncDuplicateSessionListener,
                                         public IInitializable {
 public:
  void Initialize() override;

  void OnPlayerSyncReturnedDuplicateSession() override;
  bool IsPopupInQueueOrActive() const override;

 private:
  void OnDuplicateSession();
  void StopGame();
  Task<> ShowPopup();
  Task<> Reconnect();

  Inject<Network::IFlatWebService> _web{this};
  Inject<Player::PlayerSyncController> _sync{this};
  Inject<Player::PlayerDuplicateSessionModel> _otherDevice{this};
  Inject<ProjectController> _project{this};
  Inject<RestartAppFromRootTask> _restart{this};
  Inject<IQueueController> _queue{this};
  Inject<Shop::IPurchaseItemFetcher> _shopCatalogue{this};
  Inject<Ui::ISwipeManager> _swipes{this};
  Lazy<Ui::IPopupCanvas> _popupCanvas{this};
  Lazy<LiveEvents::IPMEventController> _liveEvents{this};
  Weak<DuplicateSessionPopup> _popup;
  bool _isPopupInQueueOrActive = false;
};

}  // namespace Kelvo::Lumora::App
