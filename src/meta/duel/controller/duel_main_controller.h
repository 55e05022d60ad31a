#pragma once

#include <optional>

#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/duel/controller/duel_clocks.h"
#include "meta/duel/i_duel_analytics.h"
#include "meta/duel/i_duel_main_controller.h"
#include "meta/duel/network/duel_event_receiver.h"
#include "meta/live_events/i_event_intro.h"

namespace Kelvo::Lumora {
namespace Player {
class PlayerModel;
}
namespace Network {
class DuelNetworkModel;
class LongPollingController;
class MatchmakingController;
}  // namespace Network
namespace MainScene {
class IGameHeaderController;
class IIconsPanelController;
class LevelLoadingController;
}  // namespace MainScene
namespace LiveEvents {
class IPMEventController;
}
namespace Shop {
class IPurchaseItemFetcher;
}
namespace Ui {
class IMainAudioController;
class SceneManager;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelIconController;
class DuelMatchModel;
class DuelPopupController;
class DuelTransitionController;
class InstantDuelReadyRemoteTask;

// How the ready handshake ended.
enum class DuelReadyStatus { Success, PlayerFailed, OpponentFailed };

// Searches an opponent until the matchmaking's own deadline; a dismissed popup ends the search at once.
class DuelMatchmakingTask final : public Object {
 public:
  Task<bool> Execute();
  Task<> Cancel();

 private:
  Task<> UntilCancelled(CancellationToken token, Task<bool> search);

  Inject<Network::MatchmakingController> _matchmaking{this};
  std::optional<CancellationSource> _cts;
};

// Loads the duel scene hidden while the transition covers the screen, and builds both boards in it.
class InitDuelTask final : public Object {
 public:
  Task<bool> Execute();

 private:
  Inject<MainScene::IIconsPanelController> _icons{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Ui::SceneManager> _scenes{this};
  Lazy<IDuelMainController> _main{this};
};

// Tells the server that the boards are built and waits, from the same moment, for its start message.
class DuelReadyTask final : public Object, public IInitializable, public IDisposable {
 public:
  static constexpr std::string_view ListenerName = "DuelReadyTask";

  void Initialize() override;
  void Dispose() override;
  Task<DuelReadyStatus> Execute();

 private:
  void OnReadyResponse();
  Task<bool> WaitForStart();

  Inject<InstantDuelReadyRemoteTask> _readyTask{this};
  Inject<Network::LongPollingController> _longPolling{this};
  Inject<SignalBus> _signals{this};
  Inject<Network::DuelNetworkModel> _duelNetwork{this};
  Inject<DuelMatchModel> _match{this};
  Inject<INetworkChecker> _network{this};
  std::optional<Completion<DuelReadyStatus>> _started;
};

// Opens the built duel scene and starts its expiry watch.
class OpenDuelTask final : public Object {
 public:
  Task<> Execute();

 private:
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<Shop::IPurchaseItemFetcher> _catalogue{this};
  Inject<IQueueController> _queue{this};
  Inject<Ui::SceneManager> _scenes{this};
  Lazy<DuelMatchStateChecker> _checker{this};
  Inject<DuelMatchModel> _match{this};
  Inject<Ui::IMainAudioController> _audio{this};
};

// The way back to the town from a running or finished duel.
class DuelExitTask final : public Object {
 public:
  Task<> Execute();
  // After a failed handshake: the text popup and the duel's popup are queued in front, and nothing was taken.
  Task<> ExecuteAfterFailedStart(DuelReadyStatus status);

 private:
  void RestoreTown();
  Task<> LeaveScene();

  Inject<MainScene::LevelLoadingController> _loading{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IIconsPanelController> _icons{this};
  Inject<Ui::SceneManager> _scenes{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<Shop::IPurchaseItemFetcher> _catalogue{this};
  Inject<IQueueController> _queue{this};
  Inject<Ui::IMainAudioController> _audio{this};
  Inject<DuelEventModel> _event{this};
  Lazy<DuelPopupController> _popup{this};
  Lazy<DuelTransitionController> _transition{this};
};

// The duel in the main scene: keeps its assets downloaded, answers its icon and entry popup, and runs a match's entry
// from Play to the first playable moment.
class DuelMainController final : public Object,
                                 public IDuelMainController,
                                 public IDuelNetworkListener,
                                 public LiveEvents::IEventIntro,
                                 public IInitializable {
 public:
  void Initialize() override;

  Task<> TryShowFirstTime() override;
  void RegisterSceneController(Weak<IDuelSceneController> sceneController) override;
  bool HasSceneController() const { return static_cast<bool>(_sceneController.Lock()); }
  void DuelNetworkOnEventUpdateResponse() override;

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::InstantDuel; }
  Task<> TryShowIntro() override { return TryShowFirstTime(); }

  // The icon and the popup.
  Task<> OnDuelIconClicked();
  // False, and nothing starts, while an entry already runs.
  bool OnPlayButtonClicked();
  void OnDismissButtonClicked();

 private:
  Task<> RefreshAssets();
  Task<> StartMatchMaking();
  // False, and logged, when the scene cannot build its boards.
  Task<bool> GenerateLevels();
  Task<> OnMatchMakingFailed();
  Task<> StartMatch();
  Task<> OnReadyFailed(DuelReadyStatus status);
  static void Log(std::string_view text);

  Inject<DuelNetworkController> _networkController{this};
  Inject<DuelIconController> _icon{this};
  Inject<DuelPopupController> _popup{this};
  Inject<DuelTransitionController> _transition{this};
  Inject<DuelMatchmakingCountdownService> _countdown{this};
  Inject<DuelMatchmakingTask> _matchmakingTask{this};
  Inject<InitDuelTask> _initTask{this};
  Inject<DuelReadyTask> _readyTask{this};
  Inject<OpenDuelTask> _openTask{this};
  Inject<DuelExitTask> _exitTask{this};
  Inject<DuelEventModel> _event{this};
  Inject<DuelMatchModel> _match{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<IDuelAnalytics> _analytics{this};
  Weak<IDuelSceneController> _sceneController;
  // From Play until the entry has failed, or opened the duel and taken its fee.
  bool _entering = false;
};

}  // namespace Kelvo::Lumora::Duel
