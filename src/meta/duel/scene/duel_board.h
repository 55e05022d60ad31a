// One side of the duel scene: a board with a scope of its own, made afresh for every match, so that nothing of the
// last match (a failed state, a blocked input, queued taps) reaches the next one.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "board/core/core_controller.h"
#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "engine/view.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Engine {
class AssetStore;
}
namespace Kelvo::Lumora::Game {
struct BoardCore;
class BoardView;
}  // namespace Kelvo::Lumora::Game
namespace Kelvo::Lumora::Network {
class DuelNetworkModel;
class LongPollingController;
}  // namespace Kelvo::Lumora::Network

namespace Kelvo::Lumora::Duel {

class DuelMatchModel;
class InstantDuelMoveRemoteTask;

// Turns the rules' end of one board into events.
class DuelCoreController final : public Game::CoreController {
 public:
  Event<> OnLevelFail;
  Event<> OnLevelComplete;

  void LevelFail() override;
  void LevelComplete() override;
};

// Builds the match's level on one board: the same file, the same icon offset and the same seeds on both boards and
// both devices, so that the same taps clear the same tiles.
class LoadDuelLevelTask final : public Object {
 public:
  // Throws when the level cannot be loaded, rather than build a board without it.
  Task<> Execute();

 private:
  Inject<AssetStore> _assets{this};
  Inject<Game::BoardCore> _board{this};
  Inject<Game::BoardView> _view{this};
  Inject<DuelMatchModel> _match{this};
};

enum class DuelSide { Player, Opponent };

// A board of one side, in a scope of its own below the scene's.
class DuelBoard final : public Object {
 public:
  explicit DuelBoard(DuelSide side) : _side(side) {}

  // Drops the last match's board, if any, and makes a new one under `anchor`.
  void Rebuild(Node& anchor);
  void Drop();
  bool Exists() const { return _scope != nullptr; }

  Game::BoardCore& Core() const;
  DuelCoreController& Controller() const;
  Game::BoardView& View() const { return *_view; }
  Scope& BoardScope() const { return *_scope; }
  DuelSide Side() const { return _side; }

 private:
  DuelSide _side;
  std::shared_ptr<Scope> _scope;
  Ref<Game::BoardView> _view;
};

// Sends the player's taps: after each accepted one the whole list so far, and the list again when the connection is
// back.
class DuelPlayerMoveController final : public Object {
 public:
  void StartSync(DuelCoreController& core);
  void StopSync();
  const std::vector<int>& Moves() const { return _moves; }

 private:
  void Send();

  Inject<InstantDuelMoveRemoteTask> _moveTask{this};
  Inject<INetworkChecker> _network{this};
  Weak<DuelCoreController> _core;
  std::vector<int> _moves;
};

// Replays the opponent's taps on the opponent's board: the moves not seen yet from each update, one after the other,
// with a pause after each, and held while the opponent's tray, as shown, is full.
class DuelOpponentMoveController final : public Object, public IInitializable, public IDisposable {
 public:
  static constexpr float TileMoveInterval = 0.15f;
  static constexpr float TileMakerMoveInterval = 0.6f;
  static constexpr float TileMakerActivateSpawnInterval = 1.0f;
  static constexpr float TileMakerMoveDespawnInterval = 1.65f;
  static constexpr std::string_view ListenerName = "DuelOpponentMoveController";

  void Initialize() override;
  void Dispose() override;

  void StartSync(Weak<DuelBoard> board);
  void StopSync();
  void StartMoveQueue();
  void StopMoveQueue();
  // The opponent's whole list, from its end message.
  void ProcessEndGameMoves(const std::vector<int>& moves);
  // Ends when nothing is left to replay, or when the replay can go no further.
  Task<> AwaitMoves();
  // A board that has ended takes no more taps: what is left of the queue goes.
  void DropQueue();
  std::size_t QueuedMoveCount() const { return _movesQueue.size(); }

 private:
  void OnMoveUpdate();
  void ProcessNewMoves(const std::vector<int>& moves);
  void EnsureLoop();
  Task<> RunQueue(CancellationToken token);
  float GetMoveInterval(int cellId) const;

  Inject<Network::DuelNetworkModel> _duelNetwork{this};
  Inject<DuelMatchModel> _match{this};
  Inject<Network::LongPollingController> _longPolling{this};
  Inject<SignalBus> _signals{this};
  Weak<DuelBoard> _board;
  std::vector<int> _moves;
  std::deque<int> _movesQueue;
  CancellationSource _queueCts;
  std::optional<Task<>> _queueProcessTask;
  bool _isSyncing = false;
  bool _isQueueActive = false;
};

}  // namespace Kelvo::Lumora::Duel
