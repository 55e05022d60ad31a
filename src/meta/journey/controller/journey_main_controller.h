#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/queue_task.h"
#include "meta/journey/controller/journey_icon_controller.h"
#include "meta/journey/i_journey_main_controller.h"
#include "meta/journey/network/journey_sync.h"
#include "meta/live_events/i_event_intro.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}  // namespace Kelvo::Engine
namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}
namespace Kelvo::Lumora::Cards {
class IOpenSceneTask;
}
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}
namespace Kelvo::Lumora::Services {
class IPurchaseService;
}
namespace Kelvo::Lumora::Shop {
class IPMPurchaseController;
class PMPurchaseModel;
}  // namespace Kelvo::Lumora::Shop
namespace Kelvo::Lumora::Player {
class AuthModel;
class ILifeCountdownService;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics;
class IJourneyCacheHelper;
class JourneyAssetController;
class JourneyGoldPassPopupController;
class JourneyMainModel;

// The season's life in the town: a point for every won level, a sync after each change, and the season's end, by the
// hub's data or by a sync that closes it.
class JourneyMainController final : public Object,
                                    public IJourneyMainController,
                                    public IJourneyNetworkListener,
                                    public IJourneyIconControllerDelegate,
                                    public Game::ILevelLifecycle,
                                    public LiveEvents::IEventIntro,
                                    public IInitializable {
 public:
  // The season whose pass has filled the lives.
  static constexpr std::string_view PassLivesKey = "JourneyPassLivesEventId";

  void Initialize() override;

  std::string_view LifecycleName() const override { return "Journey"; }
  void OnLevelCompleted() override;
  // Closes the season here when it is due, then syncs.
  Task<> TrySync();
  void OnNetworkListenerEventsFetched() override;
  void OnNetworkListenerStateSynced() override { FillLivesForNewPass(); }
  // The icon's countdown reached the season's end.
  void OnJourneyTimerExpired() override;

  Task<> OpenJourneyScene() override;
  // Opens the scene by itself for a new season's first visit, or for rewards left in an ended one.
  Task<> TryOpenJourney();
  // The last turn after each of the hub's fetches.
  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::Journey; }
  Task<> TryShowIntro() override { return TryOpenJourney(); }
  void SetSceneViewController(Weak<JourneySceneController> controller) override {
    _sceneController = std::move(controller);
  }
  bool IsNewEventStarted() const override;
  Task<> OnActivateGoldPassButtonClicked(std::string location, bool showInternal,
                                         std::function<void(bool, JourneyTicket)> onResult) override;

 private:
  void EndSeason();
  Task<> StartSeason();
  // Puts the season's passes into the shop's catalogue once a season, so that their purchases are known there.
  void RegisterPassProducts();
  void OnConnectionStatusChanged(KelvoLib::NetworkStatus status);
  void FillLivesForNewPass();
  Task<bool> CanShow();
  Task<> ApplyPassResult(bool isSuccess, JourneyTicket ticket, int initialStep,
                         std::function<void(bool, JourneyTicket)> onResult);
  Task<> OpenJourney();

  Inject<JourneyMainModel> _model{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Inject<IJourneyCacheHelper> _cache{this};
  Inject<JourneyNetworkController> _network{this};
  Inject<JourneyIconController> _icon{this};
  Inject<JourneyAssetController> _assets{this};
  Inject<IJourneyAnalytics> _analytics{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<Player::ILifeCountdownService> _lives{this};
  Inject<KelvoLib::INetworkChecker> _networkChecker{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<Cards::IOpenSceneTask> _openScene{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<JourneyGoldPassPopupController> _passPopup{this};
  Inject<Shop::IPMPurchaseController> _purchases{this};
  Inject<Shop::PMPurchaseModel> _shop{this};
  Inject<Services::IPurchaseService> _store{this};
  Weak<JourneySceneController> _sceneController;
  Ref<KelvoLib::QueueTask> _showTask;
  bool _areProductsRegistered = false;
};

}  // namespace Kelvo::Lumora::Journey
