#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "meta/journey/controller/journey_icon_controller.h"
#include "meta/journey/i_journey_main_controller.h"
#include "meta/journey/network/journey_sync.h"

namespace Kelvo::Lumora::Player {
class AuthModel;
class ILifeCountdownService;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics;
class IJourneyCacheHelper;
class JourneyAssetController;
class JourneyMainModel;

// The season's life in the town: a point for every won level, a sync after each change, and the season's end, by the
// hub's data or by a sync that closes it.
class JourneyMainController final : public Object,
                                    public IJourneyMainController,
                                    public IJourneyNetworkListener,
                                    public IJourneyIconControllerDelegate,
                                    public Game::ILevelLifecycle,
                                    public IInitializable {
 public:
  void Initialize() override;

  std::string_view LifecycleName() const override { return "Journey"; }
  void OnLevelCompleted() override;
  // Closes the season here when it is due, then syncs.
  Task<> TrySync();
  void OnNetworkListenerEventsFetched() override;
  // The icon's countdown reached the season's end.
  void OnJourneyTimerExpired() override;

  Task<> OpenJourneyScene() override;
  Task<> OnActivateGoldPassButtonClicked(std::string location, bool showInternal,
                                         std::function<void(bool, JourneyTicket)> onResult) override;

 private:
  void EndSeason();
  Task<> StartSeason();
  void OnConnectionStatusChanged(KelvoLib::NetworkStatus status);

  Inject<JourneyMainModel> _model{this};
  Inject<IJourneyCacheHelper> _cache{this};
  Inject<JourneyNetworkController> _network{this};
  Inject<JourneyIconController> _icon{this};
  Inject<JourneyAssetController> _assets{this};
  Inject<IJourneyAnalytics> _analytics{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<Player::ILifeCountdownService> _lives{this};
  Inject<KelvoLib::INetworkChecker> _networkChecker{this};
};

}  // namespace Kelvo::Lumora::Journey
