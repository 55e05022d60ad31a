#pragma once

#include "board/model/game_model.h"
#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/duel/controller/duel_clocks.h"
#include "meta/duel/i_duel_main_controller.h"
#include "meta/duel/scene/duel_board.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Player {
class PlayerModel;
}
namespace Ui {
class InGameNotificationController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelExitTask;
class DuelKeepPlayingController;
class DuelPrizeLedger;
class DuelSceneView;
class IDuelAnalytics;
class InstantDuelEndRemoteTask;

// Why the player's board failed, for the fail popup to explain.
struct DuelFailPopupData : Ui::IPopupData {
  Game::LevelFailReason levelFailReason = Game::LevelFailReason::None;
  Game::BlockerType blockerType = Game::BlockerType::None;
};

// What leaving loses, the entry already paid included.
struct DuelExitConfirmationPopupData : Ui::IPopupData {
  int64_t exitCost = 0;
};

// The explanation of a failed board: a full tray, ice that blocks every tile, a chain or grass that can no longer be
// cleared, or any other end.
std::string_view DuelFailExplanation(Game::LevelFailReason reason, Game::BlockerType blocker);

// What the duel's popups answer: leave, or stay and watch.
class DuelChoicePopup final : public Ui::Popup {
 public:
  Event<> OnLeave;
  Event<> OnStay;

  void SetData(const Ui::IPopupData& data) override;
  // The connection-lost popup counts down the seconds until the duel is lost, and shows its way out in their place
  // once the player's board or the time is over.
  void SetSeconds(int seconds);
  void ShowLeave(bool show);

 private:
  void OnAwake() override;

  Child<Button> _leave{this, "Leave"};
  Child<Button> _stay{this, "Stay", Presence::Optional};
  Child<Text> _info{this, "Info", Presence::Optional};
  Child<Text> _seconds{this, "Seconds", Presence::Optional};
};

// The match on the duel scene: both boards, the timer, the player's end and the server's verdict, leaving, the lost
// connection and the way back to the town.
class DuelSceneController final : public Object,
                                  public MainScene::IGameExitListener,
                                  public IDuelSceneController,
                                  public IDuelMatchStateListener,
                                  public IInitializable,
                                  public IDisposable {
 public:
  static constexpr std::string_view ListenerName = "DuelSceneController";

  DuelSceneController(Ref<Node> playerAnchor, Ref<Node> opponentAnchor)
      : _playerAnchor(std::move(playerAnchor)), _opponentAnchor(std::move(opponentAnchor)) {}

  void Initialize() override;
  void Dispose() override;

  Task<> GenerateLevel() override;
  Task<> OnMatchStart() override;
  void Exit() override;
  void OnMatchExpired() override;
  // The boards of the running match, for the test driver; null between matches.
  Scope* PlayerBoardScope() const { return BoardScopeOf(_playerBoard); }
  Scope* OpponentBoardScope() const { return BoardScopeOf(_opponentBoard); }

 private:
  void StartTimer(float elapsed);
  void OnTimeout();
  void OnPlayerWon();
  void OnPlayerFailed();
  void OnOpponentWon();
  void OnOpponentFailed();
  void OnDuelEnd();
  bool ParseEndGame();
  void ProcessEndGameResponse();
  void ProcessWin();
  void TryKeepPlaying();
  Task<> PlayerFailSequence();
  Task<> OpponentFailSequence();
  Task<> ShowResults();
  Task<> ReturnToTown();
  void StopSync();
  void SendEnd();
  void OnConnectivityChanged(NetworkStatus status);
  Task<> ShowConnectionLost();
  Task<> ConfirmExit();
  Task<bool> AskToWatch();
  void OnDuelExitConfirmed();
  Task<> OnConnectionLostExitClicked();
  void DismissPopups();
  void UpdateProgress(DuelBoard& board, bool isPlayer);
  static Scope* BoardScopeOf(const Ref<DuelBoard>& board) {
    return board && board->Exists() ? &board->BoardScope() : nullptr;
  }

  Inject<IDuelMainController> _main{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<DuelSceneView> _view{this};
  Inject<CountdownService> _timer{this};
  Inject<DuelMatchStateChecker> _checker{this};
  Inject<INetworkChecker> _network{this};
  Inject<DuelExitTask> _exitTask{this};
  Inject<DuelEventModel> _event{this};
  Inject<DuelPrizeLedger> _prizes{this};
  Inject<DuelMatchModel> _match{this};
  Inject<Network::DuelNetworkModel> _duelNetwork{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<IQueueController> _queue{this};
  Inject<Ui::InGameNotificationController> _notifications{this};
  Inject<InstantDuelEndRemoteTask> _endTask{this};
  Inject<Network::LongPollingController> _longPolling{this};
  Inject<SignalBus> _signals{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Inject<IDuelAnalytics> _analytics{this};
  Inject<DuelKeepPlayingController> _keepPlaying{this};
  Inject<DuelPlayerMoveController> _playerMoves{this};
  Inject<DuelOpponentMoveController> _opponentMoves{this};
  Ref<Node> _playerAnchor;
  Ref<Node> _opponentAnchor;
  Ref<DuelBoard> _playerBoard;
  Ref<DuelBoard> _opponentBoard;
  Weak<DuelChoicePopup> _failPopup;
  Weak<DuelChoicePopup> _exitPopup;
  Weak<DuelChoicePopup> _connectionPopup;
  Ref<QueueTask> _connectionPopupTask;
  int _secondsLeft = 0;
  bool _resultsShown = false;
  bool _leaving = false;
  bool _isTimeOver = false;
};

}  // namespace Kelvo::Lumora::Duel
