/*
 * Builds one side's board in a child scope and keeps the two sides of a duel in step through lists
 * of tapped cells. A rebuild makes the view, binds the rules and builds the scope, and the load
 * task then generates the level in it. The player's controller sends its growing list after each
 * accepted tap. The opponent's controller takes the unseen tail of each relayed list, queues it
 * and replays it with pauses. Its syncing flag governs whether updates are accepted, its queue
 * flag whether they are played, so moves can gather before the replay starts.
 */
#include "meta/duel/scene/duel_board.h"

#include <fmt/ranges.h>

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/board_core.h"
#include "board/core/board_presentation.h"
#include "board/core/core_interaction_controller.h"
#include "board/core/game_input.h"
#include "board/core/i_interaction_controller.h"
#include "board/core/level_generator.h"
#include "board/format/level_file.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/model/tile_data_mapping_model.h"
#include "board/presentation/animation/animation_base.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/views/board_view.h"
#include "board/presentation/views/input_adapters.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/network/duel_commands.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_signals.h"

namespace Kelvo::Lumora::Duel {

using Game::BoardCore;

// The model is put into its final state before the event goes out, so listeners already see a
// failed game.
void DuelCoreController::LevelFail() {
  KelvoLogger::Info("[DuelCoreController] Level failed");
  _gameModel->Fail();
  OnLevelFail.Raise();
}

void DuelCoreController::LevelComplete() {
  KelvoLogger::Info("[DuelCoreController] Level complete");
  _gameModel->Win();
  OnLevelComplete.Raise();
}

Task<> LoadDuelLevelTask::Execute() {
  const std::string name = _match->level;
  if (!_assets->IsPresent(name)) co_await _assets->Download(name);
  // A level that is missing or unreadable fails here, before a board is built on nothing.
  Game::LevelDescription level = Game::DecodeLevel(_assets->LoadBytes(name), name);
  // The checks come before the first change to the board, so a level that is refused leaves the
  // tray and the mapping as they were.
  Game::ValidateWinnable(level, name);
  _board->mapping->SetOffset(_match->tileIconOffset);
  _view->Tray().ShowSprites(true);
  _board->logicTray->ResetGameOverLimit();
  _board->viewTray->ResetGameOverLimit();
  _board->animations->StopAnimations();
  co_await _board->generator->GenerateLevel(level);
  _board->blockers->InitSeeds(_match->tileIconOffset);
  _view->Grid().GetNode().SetLocalPosition(_view->Grid().GetAdjustedLocalPosition());
  _board->state->Start();
  _board->state->OnStarted();
}

void DuelBoard::Rebuild(Node& anchor) {
  // The old view and scope go first, because the members below can hold a single board.
  Drop();
  const bool isOpponent = _side == DuelSide::Opponent;
  _scope = GetScope().CreateChild(isOpponent ? "OpponentBoard" : "PlayerBoard");
  _view = Instantiate<Game::BoardView>(*_scope->Make<Node>(), "Board", anchor);
  Game::InstallBoardRules(*_scope);
  Game::InstallBoardPresentation(*_scope, *_view);
  // The bindings have to be in place before Build, after which the board's parts are resolved from
  // this scope.
  _scope->Bind<DuelCoreController, Game::CoreController>();
  _scope->Bind<LoadDuelLevelTask>();
  if (isOpponent) {
    // Only the replay taps this board, nothing of the player's blocks it, and its tiles' tweens must not meet the
    // player's.
    _scope->Bind<Game::DummyInputAdapter, Game::IInputAdapter>();
    _scope->Bind<Game::DummyInteractionController, Game::IInteractionController>();
    _scope->Bind<Game::AnimationCommonParameters>(DuelConstants::OpponentAnimationTweenOffset);
  }
  _scope->Build();
}

// Both members are checked, so this may be called before the first Rebuild or twice in a row.
// Resetting the scope is what makes Exists() answer false.
void DuelBoard::Drop() {
  if (_view) _view->GetNode().Destroy();
  if (_scope) _scope->Close().RunSilent();
  _view = {};
  _scope.reset();
}

// Core and Controller go through the scope unchecked: call them only while Exists() is true, as
// the replay loop does.
BoardCore& DuelBoard::Core() const { return _scope->Resolve<BoardCore>(); }

DuelCoreController& DuelBoard::Controller() const { return _scope->Resolve<DuelCoreController>(); }

void DuelPlayerMoveController::StartSync(DuelCoreController& core) {
  _moves.clear();
  _core = Weak<DuelCoreController>(&core);
  // Taps on cells 4, 9 and 2 send [4], then [4, 9], then [4, 9, 2]. Each call repeats the earlier
  // taps, so the next one makes good a call that was lost.
  core.OnCellUpValidated.Subscribe(this, [this](int cellId) {
    _moves.push_back(cellId);
    Send();
  });
  _network->OnConnectionStatusChanged.Subscribe(this, [this](NetworkStatus status) {
    if (status == NetworkStatus::Connected) Send();
  });
  KelvoLogger::Info("[DuelPlayerMoveController][StartSync]");
}

// The list is emptied here, so whoever needs Moves() for the end of the duel must read it before
// stopping.
void DuelPlayerMoveController::StopSync() {
  _moves.clear();
  if (const auto core = _core.Lock()) core->OnCellUpValidated.Unsubscribe(this);
  _network->OnConnectionStatusChanged.Unsubscribe(this);
  KelvoLogger::Info("[DuelPlayerMoveController][StopSync]");
}

// Nobody waits for the call; the tap handler goes on at once.
void DuelPlayerMoveController::Send() { _moveTask->Execute(_moves).RunSilent(); }

void DuelOpponentMoveController::Initialize() {
  _signals->On<Network::InstantDuelMoveSignal>().Subscribe(this, [this](const auto&) { OnMoveUpdate(); });
}

void DuelOpponentMoveController::Dispose() {
  _signals->On<Network::InstantDuelMoveSignal>().Unsubscribe(this);
  StopSync();
}

// The queue starts inactive, so moves that arrive early are only stored. StartMoveQueue must come
// after this call, as this one clears the flag it sets.
void DuelOpponentMoveController::StartSync(Weak<DuelBoard> board) {
  _board = std::move(board);
  _moves.clear();
  _movesQueue.clear();
  _queueCts.Renew();
  _isQueueActive = false;
  _isSyncing = true;
  _longPolling->Start(std::string(ListenerName));
  KelvoLogger::Info("[DuelOpponentMoveController][StartSync]");
}

void DuelOpponentMoveController::StopSync() {
  // A second stop does nothing, so Dispose can follow an ordinary StopSync without stopping the
  // long polling twice.
  if (!_isSyncing) return;
  _isSyncing = false;
  _isQueueActive = false;
  // A list that the board could not follow must not hold the results back.
  _movesQueue.clear();
  _queueCts.Renew();
  _longPolling->Stop(std::string(ListenerName));
  KelvoLogger::Info("[DuelOpponentMoveController][StopSync]");
}

void DuelOpponentMoveController::OnMoveUpdate() {
  if (!_isSyncing) {
    KelvoLogger::Info("[DuelOpponentMoveController] ListenNextMove longPolling ignored because of cancellation");
    return;
  }
  KelvoLogger::Info("[DuelOpponentMoveController] ListenNextMove longPolling is starting");
  const auto& update = _duelNetwork->moveResult;
  // Only the opponent's moves are ever relayed; a list from any other sender is no move of this match.
  if (!update || update->duel_id != _match->id || update->player_id != _match->opponent.userId) return;
  ProcessNewMoves(update->moves);
}

// Only lengths are compared, which relies on a list growing at its end. With 3 moves known, a list
// of 5 adds its last two, and a list of 3 or fewer, a repeat or a late arrival, adds none.
void DuelOpponentMoveController::ProcessNewMoves(const std::vector<int>& moves) {
  if (moves.size() <= _moves.size()) return;
  const std::vector<int> fresh(moves.begin() + static_cast<std::ptrdiff_t>(_moves.size()), moves.end());
  KelvoLogger::Info("[DuelOpponentMoveController] new moves: [{0}]", fmt::to_string(fmt::join(fresh, ", ")));
  for (const int cell : fresh) {
    _moves.push_back(cell);
    _movesQueue.push_back(cell);
  }
  EnsureLoop();
}

void DuelOpponentMoveController::ProcessEndGameMoves(const std::vector<int>& moves) {
  // Taken before the list is processed, so that the log can tell how many moves were new: 5 known
  // and 7 in the end list give 2.
  const std::size_t known = _moves.size();
  ProcessNewMoves(moves);
  KelvoLogger::Info("[DuelOpponentMoveController][ProcessEndGameMoves] end game moves: [{0}]\n new moves: {1}",
                    fmt::to_string(fmt::join(moves, ", ")), _moves.size() - known);
}

void DuelOpponentMoveController::StartMoveQueue() {
  KelvoLogger::Info("[DuelOpponentMoveController][StartMoveQueue]");
  _isQueueActive = true;
  // Forgetting the old task lets EnsureLoop start at once, even if a stopped loop is still in its
  // pause. The token renewed there ends that older loop when it wakes, so two loops do not share
  // the queue.
  _queueProcessTask.reset();
  EnsureLoop();
}

void DuelOpponentMoveController::StopMoveQueue() {
  KelvoLogger::Info("[DuelOpponentMoveController][StopMoveQueue]");
  _isQueueActive = false;
  _queueCts.Renew();
}

// The known moves in _moves are kept, so a later, longer list still adds only what comes after
// them.
void DuelOpponentMoveController::DropQueue() {
  _movesQueue.clear();
  _queueCts.Renew();
}

// One loop is enough: a running one looks at the queue again after each pause and finds moves
// added meanwhile.
void DuelOpponentMoveController::EnsureLoop() {
  if (!_isQueueActive) return;
  if (_queueProcessTask && !_queueProcessTask->IsDone()) return;
  _queueProcessTask = RunQueue(_queueCts.Renew());
}

Task<> DuelOpponentMoveController::RunQueue(CancellationToken token) {
  while (!_movesQueue.empty() && !token.IsCancelled() && _isQueueActive) {
    // The board is looked up on each pass, because it may be dropped or rebuilt during a pause.
    const Ref<DuelBoard> board = _board.Lock();
    if (!board || !board->Exists()) co_return;
    BoardCore& core = board->Core();
    // A board that has ended takes no more taps, so what is left would wait for ever.
    if (!core.state->IsInProgress()) {
      _movesQueue.clear();
      co_return;
    }
    // With a limit of 7, a tap still goes through at 8 occupied cells, while at 9 the loop waits
    // 0.15 seconds and looks again. The move stays at the front of the queue meanwhile.
    if (core.viewTray->OccupiedCellCount() > core.viewTray->GameOverLimit() + 1) {
      co_await Delay(TileMoveInterval);
      continue;
    }
    const int cell = _movesQueue.front();
    // The move leaves the queue before its pause, so AwaitMoves can end while the pause after the
    // last tap is still running.
    _movesQueue.pop_front();
    core.input->OnPointerUp(cell);
    KelvoLogger::Info("[DuelOpponentMoveController] [TryRunQueuedMoves] move dequeued id: {0}", cell);
    // A stopped loop ends at its next look at the token, without a failure.
    co_await Delay(GetMoveInterval(cell));
  }
}

Task<> DuelOpponentMoveController::AwaitMoves() {
  co_await WaitUntil([this] { return _movesQueue.empty() || !_isQueueActive; });
}

// Picks the pause after a tap from the tile makers it touches, and is asked once the tap has been
// handed to the input. Without a board, a known cell or a tile maker concerned, it is the plain
// 0.15 seconds.
float DuelOpponentMoveController::GetMoveInterval(int cellId) const {
  const Ref<DuelBoard> board = _board.Lock();
  if (!board || !board->Exists()) return TileMoveInterval;
  const Game::LevelModel& level = *board->Core().level;
  const Game::CellModel* tapped = level.FindCell(cellId);
  if (!tapped) return TileMoveInterval;
  // A tile maker under the tapped cell that has no parent left, and whose spawn cell is empty,
  // gets a full second.
  for (const int child : tapped->children) {
    const Game::CellModel* cell = level.FindCell(child);
    const Game::TileMakerModel* maker = cell ? cell->TileMaker() : nullptr;
    if (!maker || cell->HasParent()) continue;
    const Game::CellModel* spawn = level.FindCell(maker->spawnCellId);
    if (spawn && !spawn->memberModel) return TileMakerActivateSpawnInterval;
  }
  // Here the tapped cell is itself a maker's spawn cell. With 3 tiles still to spawn the pause is
  // 0.6 seconds, with exactly 1 it is 1.65.
  for (const Game::CellModel* cell : level.TileMakerCells()) {
    const Game::TileMakerModel* maker = cell->TileMaker();
    if (maker && maker->spawnCellId == cellId) {
      return maker->tilesToSpawn.size() == 1 ? TileMakerMoveDespawnInterval : TileMakerMoveInterval;
    }
  }
  return TileMoveInterval;
}

}  // namespace Kelvo::Lumora::Duel
