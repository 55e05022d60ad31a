#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Shop {
class IShopController;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceAnalytics;
class CarRaceClaimAndExitTask;
class CarRaceEventModel;
class CarRaceRetryPopup;
class CloseCarRaceSceneTask;

// The offer after a lost race: retry the stage for a rewarded ad, or for coins once the ad retries are used up, or
// close. Whatever the choice, the race is left with one claim that carries it, and the scene closes.
class CarRaceRetryController final : public Object {
 public:
  // Ends once the popup has gone.
  Task<> ShowPopup();

 private:
  Task<> OnAdWatchButtonClicked();
  Task<> OnRetryWithCoinButtonClicked();
  Task<> OnDismissButtonClicked();
  Task<> DismissPopupAndCarRace();
  void ShowLoading(bool show);

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Shop::IShopController> _shop{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<CloseCarRaceSceneTask> _closeScene{this};
  Inject<CarRaceClaimAndExitTask> _claim{this};
  Inject<CarRaceAnalytics> _analytics{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Weak<CarRaceRetryPopup> _popup;
  bool _isClosing = false;
};

}  // namespace Kelvo::Lumora::CarRace
