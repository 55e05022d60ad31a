// The two popups that lead to the game's page in the store.
#pragma once

#include "app/popups/i_popup_controllers.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Engine {
class SignalBus;
}
namespace Kelvo::Lumora {
namespace Analytics {
class IPopupAnalytics;
}
namespace Game {
class GameModel;
}
namespace Player {
class IPlayerSyncController;
}
namespace Network {
class FetchStoreReviewStateCommand;
class UpdateStoreReviewStateCommand;
}  // namespace Network
namespace Player {
class PlayerModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

class StoreReviewModel;

// Also when a login is refused for the game's version.
class ForceUpdatePopupController final : public Object, public IForceUpdateController, public IInitializable {
 public:
  void Initialize() override;
  Task<> Show() override;

 private:
  Inject<IQueueController> _queue{this};
  Inject<Player::IPlayerSyncController> _sync{this};
};

// Asks a winning player for a rating on the way back from a level, once a run, if the server allows it.
class StoreReviewPopupController final : public Object, public IInitializable {
 public:
  void Initialize() override;

 private:
  Task<> OnAuth();
  void OnContextChanged(const std::string& previous, const std::string& next);
  Task<> TryShow();
  bool CanShowPopup() const;
  void Answer(bool hasMadeReview);

  Inject<IQueueController> _queue{this};
  Inject<SignalBus> _signals{this};
  Inject<StoreReviewModel> _model{this};
  Inject<Analytics::IPopupAnalytics> _analytics{this};
  Inject<Game::GameModel> _game{this};
  Inject<Network::FetchStoreReviewStateCommand> _fetchState{this};
  Inject<Network::UpdateStoreReviewStateCommand> _updateState{this};
  Inject<Player::PlayerModel> _player{this};
  bool _didSubscribe = false;
  bool _isShownInSession = false;
};

}  // namespace Kelvo::Lumora::Popups
