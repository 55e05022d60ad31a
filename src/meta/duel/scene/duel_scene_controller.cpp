/*
 * Runs a duel match from building both boards to the exit task. GenerateLevel builds the boards
 * and hooks up their events, OnMatchStart takes the entry cost and opens play, and then board
 * events, the timer and the server's end messages drive the match. Each side has a local state,
 * set from what happens on this device, and a network state, set from the server: the network
 * states alone decide the verdict, while the local ones steer exits and popups. A match closes
 * through ShowResults or ReturnToTown, and _resultsShown and _leaving keep the two from both
 * running.
 */
#include "meta/duel/scene/duel_scene_controller.h"

#include <cmath>

#include "analytics/currency_locations.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "board/core/board_core.h"
#include "board/core/game_input.h"
#include "board/core/i_interaction_controller.h"
#include "board/history/game_action.h"
#include "board/history/game_recorder.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/board_view.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/widgets/button.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/queue_contexts.h"
#include "meta/duel/controller/duel_main_controller.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/duel_prize_ledger.h"
#include "meta/duel/i_duel_analytics.h"
#include "meta/duel/network/duel_commands.h"
#include "meta/duel/scene/duel_keep_playing.h"
#include "meta/duel/scene/duel_scene_view.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_signals.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelChoicePopup> Registration;

// From the failed board to the question whether to watch on.
constexpr float FailPopupDelay = 0.9f;
// A short rest between the last board animation and the result screen.
constexpr float ResultsDelay = 0.25f;

}  // namespace

// One class serves the fail, exit and connection-lost popups, so the parts they don't share are
// optional and tested before use. Only the leave button must be there.
void DuelChoicePopup::OnAwake() {
  Popup::OnAwake();
  _leave->Clicked.Subscribe(this, [this] { OnLeave.Raise(); });
  if (_stay) _stay->Clicked.Subscribe(this, [this] { OnStay.Raise(); });
}

// The blocker matters only when all tiles are blocked: ice gives the ice text, and any other
// blocker falls through to the general one.
std::string_view DuelFailExplanation(Game::LevelFailReason reason, Game::BlockerType blocker) {
  using enum Game::LevelFailReason;
  if (reason == CollectableArea) return "Duel/fail_tray";
  if (reason == AllTilesBlocked && blocker == Game::BlockerType::IceBlocker) return "Duel/fail_ice";
  if (reason == ChainFailed) return "Duel/fail_chain";
  if (reason == GrassFailed) return "Duel/fail_grass";
  return "Duel/fail_other";
}

// The type of the data picks the text to fill. Data of another type, or a popup without that text,
// changes nothing.
void DuelChoicePopup::SetData(const Ui::IPopupData& data) {
  if (const auto* fail = dynamic_cast<const DuelFailPopupData*>(&data); fail && _info) {
    _info->SetTerm(std::string(DuelFailExplanation(fail->levelFailReason, fail->blockerType)));
  }
  if (const auto* exit = dynamic_cast<const DuelExitConfirmationPopupData*>(&data); exit && _seconds) {
    // The exit popup shows its loss in the text that the connection-lost popup uses for its
    // countdown: a cost of 150 reads "-150".
    _seconds->SetText("-" + DuelConstants::GroupedNumber(exit->exitCost));
  }
}

void DuelChoicePopup::SetSeconds(int seconds) {
  if (_seconds) _seconds->SetTerm("Popup/loss_in", DuelConstants::GroupedNumber(std::max(0, seconds)));
}

void DuelChoicePopup::ShowLeave(bool show) {
  _leave->GetNode().SetActive(show);
  // Once there is a way out, there is no time left to count.
  if (_seconds) _seconds->GetNode().SetActive(!show);
}

// Makes the two board objects once. GenerateLevel rebuilds their contents for each match.
void DuelSceneController::Initialize() {
  _playerBoard = Make<DuelBoard>(DuelSide::Player);
  _opponentBoard = Make<DuelBoard>(DuelSide::Opponent);
  _main->RegisterSceneController(Weak<IDuelSceneController>(this));
  _checker->SetListener(Weak<IDuelMatchStateListener>(this));
  _timer->onComplete = [this] { OnTimeout(); };
  _timer->onUpdate = [this](int seconds) {
    // Kept so that a connection popup opened between two ticks can show the time at once.
    _secondsLeft = seconds;
    _view->OnCountdownUpdated(seconds);
    if (const auto popup = _connectionPopup.Lock()) popup->SetSeconds(seconds);
  };
  _timer->onStop = [this] { _view->OnCountdownStopped(); };
  // The signal only says that an end message has come; OnDuelEnd reads the message itself from the
  // network model.
  _signals->On<Network::InstantDuelEndSignal>().Subscribe(this, [this](const auto&) { OnDuelEnd(); });
}

void DuelSceneController::Dispose() {
  _checker->Stop();
  _main->RegisterSceneController({});
  _signals->On<Network::InstantDuelEndSignal>().Unsubscribe(this);
  // OnMatchStart began the connection watch and the sync. Both are ended here too, for a match
  // that closes without ShowResults or ReturnToTown, which do the same.
  _network->OnConnectionStatusChanged.Unsubscribe(this);
  StopSync();
  _playerBoard->Drop();
  _opponentBoard->Drop();
}

// Clears the last match's clocks and flags before anything is built, so that an old time-out can't
// fall on the new match. It ends once both levels are loaded and the view has both boards.
Task<> DuelSceneController::GenerateLevel() {
  _timer->Stop();
  _checker->Stop();
  _resultsShown = false;
  _leaving = false;
  _isTimeOver = false;
  _match->state = DuelMatchState::InProgress;
  // Each match builds both boards afresh: nothing of the last one, a failed state or a blocked input, carries over.
  // A board fills its tile and cell pools as it is built, and its effects' a kind a frame after, so each is built in
  // a frame of its own, under the versus screen, rather than both in one long frame.
  for (DuelBoard* board : {_playerBoard.Get(), _opponentBoard.Get()}) {
    const bool isPlayer = board == _playerBoard.Get();
    board->Rebuild(isPlayer ? *_playerAnchor : *_opponentAnchor);
    // Both boards start blocked. The opponent's is opened below once the levels are loaded, the
    // player's only after the countdown in OnMatchStart.
    board->Core().interaction->AddBlocker(Game::GameInteractionBlocker::Level);
    // Taken after Rebuild, since the handlers must hang on this match's controller and not on the
    // last one's.
    DuelCoreController& core = board->Controller();
    core.OnLevelComplete.Subscribe(this, [this, isPlayer] { isPlayer ? OnPlayerWon() : OnOpponentWon(); });
    core.OnLevelFail.Subscribe(this, [this, isPlayer] { isPlayer ? OnPlayerFailed() : OnOpponentFailed(); });
    core.OnGameStateUpdated.Subscribe(this, [this, board, isPlayer] { UpdateProgress(*board, isPlayer); });
    co_await NextFrame();
  }
  co_await _playerBoard->BoardScope().Resolve<LoadDuelLevelTask>().Execute();
  co_await _opponentBoard->BoardScope().Resolve<LoadDuelLevelTask>().Execute();
  // The opponent's board takes the replay's taps alone.
  _opponentBoard->Core().interaction->RemoveBlocker(Game::GameInteractionBlocker::Level);
  _view->InitScene(_playerBoard->View(), _opponentBoard->View());
}

void DuelSceneController::UpdateProgress(DuelBoard& board, bool isPlayer) {
  const Game::LevelModel& level = *board.Core().level;
  const int total = level.TotalTileCount();
  // The share of tiles cleared: 60 tiles with 15 left give 0.75. A level without tiles gives 0
  // instead of dividing by zero.
  const float progress = total > 0 ? static_cast<float>(total - level.RemainingTileCount()) / total : 0.f;
  isPlayer ? _view->OnPlayerGameStateUpdated(progress) : _view->OnOpponentGameStateUpdated(progress);
}

// The cost is taken and both syncs start before the countdown. The rival's replay, the recorder,
// the player's input and the timer start only after it.
Task<> DuelSceneController::OnMatchStart() {
  _player->Update({.coinToAdd = -_event->cost});
  _currency->SpendVirtualCurrency(Analytics::SpendLocation::InstantDuelPlay, static_cast<int>(_event->cost));
  _longPolling->Start(std::string(ListenerName));
  _playerMoves->StartSync(_playerBoard->Controller());
  _opponentMoves->StartSync(Weak<DuelBoard>(_opponentBoard.Get()));
  _view->ShowProfiles();
  _analytics->OnDuelLevelStart(*_playerBoard->Core().level);
  co_await _view->StartCountdown();
  // Asked once before subscribing, because the event tells only of changes: a connection lost
  // during the countdown would otherwise bring up no popup.
  if (!_network->IsConnected()) ShowConnectionLost().RunSilent();
  _network->OnConnectionStatusChanged.Subscribe(this, &DuelSceneController::OnConnectivityChanged);
  _opponentMoves->StartMoveQueue();
  Game::BoardCore& board = _playerBoard->Core();
  // Recording starts before the input opens, so that the first tap is in the history that SendEnd
  // sends.
  board.recorder->Start(_match->level);
  board.interaction->RemoveBlocker(Game::GameInteractionBlocker::Level);
  // The checker's clock also covers the opening of the match, so that part is taken off before the
  // time played is counted.
  StartTimer(_checker->GetElapsed() - DuelConstants::MatchStartDuration);
  _header->Show(0, 0).RunSilent();
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Exit().Build());
  _header->SetExitListener(Weak<MainScene::IGameExitListener>(this));
}

void DuelSceneController::StartTimer(float elapsed) {
  // Before play begins, or with no valid time, nothing counts as elapsed. NaN needs its own test,
  // as NaN < 0 is false. With 120 seconds to play, an elapsed 7 leaves 113, -2 or NaN leaves all
  // 120, and 130 leaves 0.
  if (std::isnan(elapsed) || elapsed < 0) elapsed = 0;
  const float duration = std::max(0.f, static_cast<float>(_match->durationSeconds) - elapsed);
  KelvoLogger::Info("[DuelSceneController][StartTimer] duration: {0} elapsed: {1}", duration, elapsed);
  _timer->Start(duration);
}

// Sends the player's recorded moves as a replay, each a tile id and a time in whole milliseconds:
// 1.25 seconds becomes 1250. Actions that move no tile are left out.
void DuelSceneController::SendEnd() {
  std::vector<DuelReplayAction> replay;
  for (const Game::GameAction& action : _playerBoard->Core().recorder->GetGameHistory()) {
    const Game::CellModel* cell = nullptr;
    if (const auto* move = std::get_if<Game::MoveAction>(&action.what)) cell = move->cell;
    // A glued move goes out as its first tile alone, so one action stays one replay entry. Its
    // list of moves must not be empty.
    if (const auto* glued = std::get_if<Game::GlueMoveAction>(&action.what)) cell = glued->moves[0].cell;
    if (!cell) continue;
    replay.push_back({.offsetMs = static_cast<int>(action.timeStamp * 1000), .tile = cell->id});
  }
  _endTask->Execute(std::move(replay)).RunSilent();
}

// A cleared board is not yet a verdict: the win is noted and reported, and the results wait for
// the server's answer in ProcessEndGameResponse.
void DuelSceneController::OnPlayerWon() {
  _playerBoard->Core().interaction->AddBlocker(Game::GameInteractionBlocker::Level);
  _match->player.localState = DuelPlayerMatchState::Win;
  SendEnd();
}

void DuelSceneController::OnPlayerFailed() {
  _playerBoard->Core().interaction->AddBlocker(Game::GameInteractionBlocker::Level);
  _match->player.localState = DuelPlayerMatchState::Fail;
  SendEnd();
  PlayerFailSequence().RunSilent();
}

void DuelSceneController::OnOpponentWon() {
  // The rival's board is cleared: the player's taps can win nothing any more.
  _playerBoard->Core().interaction->AddBlocker(Game::GameInteractionBlocker::Level);
  // Nothing is sent here: this device reports only the player's own end, and the rival's result
  // comes from the server.
  _match->opponent.localState = DuelPlayerMatchState::Win;
}

void DuelSceneController::OnOpponentFailed() {
  _match->opponent.localState = DuelPlayerMatchState::Fail;
  // A failed board takes no more taps: what it was still sent would hold the results up for ever.
  _opponentMoves->DropQueue();
  OpponentFailSequence().RunSilent();
}

void DuelSceneController::OnTimeout() {
  // Kept apart from the local state, which stays Win or Fail if the board ended before the time
  // did. ShowConnectionLost needs to know of both.
  _isTimeOver = true;
  _playerBoard->Core().interaction->AddBlocker(Game::GameInteractionBlocker::Level);
  _view->OnCountdownUpdated(0);
  if (const auto popup = _connectionPopup.Lock()) popup->ShowLeave(true);
  // A board already won or failed has sent its end. Going on would overwrite that state and send a
  // second one.
  if (_match->player.localState != DuelPlayerMatchState::InProgress) return;
  _match->player.localState = DuelPlayerMatchState::Timeout;
  SendEnd();
}

// Marks the failed board and asks whether to watch on, looking at the match state again after each
// wait, since the verdict may come in between.
Task<> DuelSceneController::PlayerFailSequence() {
  co_await _playerBoard->Core().animations->AwaitAnims();
  // When both have failed, the mark is still shown. After any other verdict the result screen
  // takes over at once.
  if (_match->state != DuelMatchState::InProgress && _match->state != DuelMatchState::BothFail) co_return;
  _view->ShowGridFailed(true);
  // The exit button goes away while the question is on its way and open, as the popup offers its
  // own way out.
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Build());
  co_await Delay(FailPopupDelay);
  // Stricter than the check above: with both failed there is no one left to watch, so no question
  // is asked.
  if (_match->state != DuelMatchState::InProgress) co_return;
  if (!co_await AskToWatch()) {
    ReturnToTown().RunSilent();
  } else if (_match->state == DuelMatchState::InProgress) {
    // The button returns only while the match runs on. ShowResults has cleared the header by then
    // if a verdict came while the popup was open.
    _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Exit().Build());
  }
}

Task<> DuelSceneController::OpponentFailSequence() {
  co_await _opponentBoard->Core().animations->AwaitAnims();
  if (_match->state == DuelMatchState::InProgress || _match->state == DuelMatchState::BothFail) {
    _view->ShowGridFailed(false);
    TryKeepPlaying();
  }
}

// Returns true to stay. Only the leave button gives false, so a popup closed by DismissPopups when
// the verdict comes counts as staying and doesn't start a second way out.
Task<bool> DuelSceneController::AskToWatch() {
  const Game::GameModel& board = *_playerBoard->Core().state;
  DuelFailPopupData data;
  data.levelFailReason = board.failReason;
  data.blockerType = board.failBlockerType;
  const auto task = Make<App::PopupTask>(Popups::PopupType::DuelFailPopup, data);
  _queue->AddToFirst(App::QueueContexts::Duel, task);
  const Ref<DuelChoicePopup> popup = co_await task->GetPopup<DuelChoicePopup>();
  // Without a popup no choice was made, so the player stays in the match.
  if (!popup) co_return true;
  // Held weakly, because the handlers below are stored in the popup's own events and a strong
  // reference there would keep it alive.
  _failPopup = popup;
  bool leave = false;
  popup->OnLeave.Subscribe(this, [this, &leave] {
    leave = true;
    if (const auto shown = _failPopup.Lock()) shown->Dismiss().RunSilent();
  });
  popup->OnStay.Subscribe(this, [this] {
    if (const auto shown = _failPopup.Lock()) shown->Dismiss().RunSilent();
  });
  co_await task->WaitForDismissal();
  co_return !leave;
}

void DuelSceneController::OnDuelEnd() {
  // The end messages of a match that the player has left, and so reset, may still come: they are no one's now.
  if (_leaving) return;
  if (!_duelNetwork->endResult || !ParseEndGame()) return;
  ProcessEndGameResponse();
}

// Takes in one player's end and returns whether it concerned this match. The two players' ends
// come in separate messages, so a verdict may have to wait for the second.
bool DuelSceneController::ParseEndGame() {
  const Wire::InstantDuelEndT& end = *_duelNetwork->endResult;
  if (end.duel_id != _match->id) {
    KelvoLogger::Error("[ParseEndGame] duel id mismatch !!!");
    return false;
  }
  if (end.player_id == _match->player.userId) {
    _match->player.UpdateNetworkState(end.status);
    KelvoLogger::Info("[ParseEndGame] player state: {0}", EnumName(_match->player.networkState));
    return true;
  }
  if (end.player_id == _match->opponent.userId) {
    // The rival's remaining moves go to the replay before the verdict is weighed, so that
    // ShowResults can wait for them to play out.
    _opponentMoves->ProcessEndGameMoves(end.moves);
    _match->opponent.UpdateNetworkState(end.status);
    KelvoLogger::Info("[ParseEndGame] opponent state: {0}", EnumName(_match->opponent.networkState));
    return true;
  }
  return false;
}

void DuelSceneController::ProcessEndGameResponse() {
  // The verdict, its prize and its screen come once a match, whatever end messages follow.
  if (_resultsShown || _leaving) return;
  using enum DuelPlayerMatchState;
  const DuelPlayerMatchState p = _match->player.networkState;
  const DuelPlayerMatchState o = _match->opponent.networkState;
  std::optional<DuelMatchState> result;
  // The order of the cases matters. A player timed out against a rival who failed gives Timeout,
  // but against a rival who won it passes this test and becomes Lose. A failed player with a rival
  // still in play matches no case, and the match goes on.
  if ((p == Timeout && (o == Timeout || o == Fail || o == Exit)) || (p == Fail && o == Timeout)) {
    result = DuelMatchState::Timeout;
  } else if (p == Win) {
    result = DuelMatchState::Win;
  } else if (o == Win) {
    result = DuelMatchState::Lose;
  } else if (p == Fail && (o == Fail || o == Exit)) {
    result = DuelMatchState::BothFail;
    _timer->Stop();
    _checker->Stop();
  }
  if (result) {
    _match->state = *result;
    KelvoLogger::Info("[ProcessEndGameResponse] set state: {0}", EnumName(*result));
    // Credited before the result screen starts, and once a match thanks to the check of
    // _resultsShown above.
    if (*result == DuelMatchState::Win) ProcessWin();
  }
  if (_match->state != DuelMatchState::InProgress) {
    _resultsShown = true;
    _analytics->OnDuelLevelEnd(*_playerBoard->Core().state, *_playerBoard->Core().level);
    ShowResults().RunSilent();
  } else if (o == Exit) {
    // The rival has left but the player's own result is still open, so the match goes on and the
    // player is told.
    _notifications->ShowDuelOpponentLeft(_match->opponent.name);
    TryKeepPlaying();
  }
}

void DuelSceneController::TryKeepPlaying() {
  // Only while the player still plays: a board that has ended needs no reminder.
  if (_match->player.localState != DuelPlayerMatchState::InProgress) return;
  _keepPlaying->TryShow(Weak<DuelCoreController>(&_playerBoard->Controller())).RunSilent();
}

// Counts the win towards the star, if one can still be won, and pays the prize either way. With 3
// wins needed, a count of 2 goes to 3, earns the star and returns to 0, while the total keeps
// growing.
void DuelSceneController::ProcessWin() {
  bool withStar = false;
  if (_event->CanWinStar()) {
    ++_event->currentWinCount;
    ++_event->totalWinCount;
    _match->isProgressIncreased = true;
    KelvoLogger::Info("[ProcessWin] TotalWinCount: {0} CurrentWinCount:{1}", _event->totalWinCount,
                      _event->currentWinCount);
    if (_event->currentWinCount >= _event->starWinCount) {
      withStar = true;
      _event->currentWinCount = 0;
    }
  }
  _prizes->PayWin(withStar);
}

// Lets the rival's replay and the deciding animations finish before the result covers the boards,
// then leaves by the exit task.
Task<> DuelSceneController::ShowResults() {
  KelvoLogger::Info("[DuelSceneController][ShowResults]");
  _timer->Stop();
  _checker->Stop();
  _network->OnConnectionStatusChanged.Unsubscribe(this);
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Build());
  // This also wakes a PlayerFailSequence waiting on its popup, which then finds the match decided
  // and does nothing more.
  DismissPopups();
  // The replay runs on to the opponent's last move even while the connection is still reported lost.
  _opponentMoves->StartMoveQueue();
  co_await _opponentMoves->AwaitMoves();
  // Waits for the board whose last move decided the match: the winner's, or both when both failed.
  // A time-out waits for neither.
  switch (_match->state) {
    case DuelMatchState::Win:
      co_await _playerBoard->Core().animations->AwaitAnims();
      break;
    case DuelMatchState::Lose:
      co_await _opponentBoard->Core().animations->AwaitAnims();
      break;
    case DuelMatchState::BothFail:
      co_await _opponentBoard->Core().animations->AwaitAnims();
      co_await _playerBoard->Core().animations->AwaitAnims();
      break;
    default:
      break;
  }
  co_await Delay(ResultsDelay);
  // Not earlier, as the sync also feeds the rival's replay that was awaited above.
  StopSync();
  _keepPlaying->Cancel();
  co_await _view->ShowResultAnimation();
  co_await _exitTask->Execute();
}

// May run twice for one match, first from ShowResults or ReturnToTown and then from Dispose, so
// each of these stops must bear being repeated.
void DuelSceneController::StopSync() {
  _longPolling->Stop(std::string(ListenerName));
  _playerMoves->StopSync();
  _opponentMoves->StopSync();
}

void DuelSceneController::Exit() {
  const DuelPlayerMatchState state = _match->player.localState;
  // After a won board there is nothing left to lose: the server keeps the win, and its prize comes with the verdict or
  // with the next count of wins.
  if (state == DuelPlayerMatchState::Timeout || state == DuelPlayerMatchState::Fail ||
      state == DuelPlayerMatchState::Win) {
    ReturnToTown().RunSilent();
    return;
  }
  ConfirmExit().RunSilent();
}

Task<> DuelSceneController::ConfirmExit() {
  DuelExitConfirmationPopupData data;
  // The whole loss is shown, though the entry is already paid: with an entry of 100 and an exit
  // cost of 50 the popup says 150, and OnDuelExitConfirmed takes only the 50.
  data.exitCost = _event->cost + _event->exitCost;
  const auto task = Make<App::PopupTask>(Popups::PopupType::DuelExitConfirmationPopup, data);
  _queue->AddToFirst(App::QueueContexts::Duel, task);
  const Ref<DuelChoicePopup> popup = co_await task->GetPopup<DuelChoicePopup>();
  if (!popup) co_return;
  _exitPopup = popup;
  popup->OnLeave.Subscribe(this, [this] { OnDuelExitConfirmed(); });
  popup->OnStay.Subscribe(this, [this] {
    if (const auto shown = _exitPopup.Lock()) shown->Dismiss().RunSilent();
  });
  co_await task->WaitForDismissal();
}

void DuelSceneController::OnDuelExitConfirmed() {
  // Once ReturnToTown has begun, another tap must not charge the exit cost again.
  if (_leaving) return;
  // Never more than the player has: a cost of 50 with 30 coins left takes 30.
  const int64_t cost = std::min(_event->exitCost, _player->Coin());
  KelvoLogger::Info("[DuelSceneController] Exit cost applied: {0}", cost);
  _player->Update({.coinToAdd = -cost});
  _currency->SpendVirtualCurrency(Analytics::SpendLocation::InstantDuelExit, static_cast<int>(cost));
  _match->player.localState = DuelPlayerMatchState::Exit;
  // Sent before leaving, since ReturnToTown stops the recorder and resets the match.
  SendEnd();
  ReturnToTown().RunSilent();
}

Task<> DuelSceneController::OnConnectionLostExitClicked() {
  const DuelPlayerMatchState state = _match->player.localState;
  // A time-out or a failed board has already sent its end.
  if (state != DuelPlayerMatchState::Timeout && state != DuelPlayerMatchState::Fail) SendEnd();
  if (const auto popup = _connectionPopup.Lock()) co_await popup->Dismiss();
  co_await ReturnToTown();
}

// Expiry brings no verdict, so the player goes back without a result screen. If the results are
// already showing, ReturnToTown does nothing.
void DuelSceneController::OnMatchExpired() { ReturnToTown().RunSilent(); }

// A popup that is already gone leaves its weak slot empty and is passed over.
void DuelSceneController::DismissPopups() {
  for (Weak<DuelChoicePopup>* slot : {&_failPopup, &_connectionPopup, &_exitPopup}) {
    if (const auto popup = slot->Lock()) popup->Dismiss().RunSilent();
  }
}

// The way out without a verdict. The flag is set before the first wait, so when several causes
// meet, such as an expiry during a confirmed exit, only the first goes through.
Task<> DuelSceneController::ReturnToTown() {
  if (_leaving || _resultsShown) co_return;
  _leaving = true;
  StopSync();
  // Reported before the reset below, while the match still holds its data.
  _analytics->OnDuelLevelEnd(*_playerBoard->Core().state, *_playerBoard->Core().level);
  _network->OnConnectionStatusChanged.Unsubscribe(this);
  DismissPopups();
  _playerBoard->Core().recorder->Stop();
  _timer->Stop();
  _checker->Stop();
  _match->Reset();
  // Popups still waiting their turn are dropped too, so that none opens after the match is left.
  _queue->ClearQueueContext(App::QueueContexts::Duel);
  co_await _exitTask->Execute();
}

// The rival's replay pauses while the connection is away and goes on when it returns.
void DuelSceneController::OnConnectivityChanged(NetworkStatus status) {
  if (status != NetworkStatus::Connected) {
    ShowConnectionLost().RunSilent();
    _opponentMoves->StopMoveQueue();
    return;
  }
  if (const auto popup = _connectionPopup.Lock()) popup->Dismiss().RunSilent();
  _opponentMoves->StartMoveQueue();
  // The match may have run out while the connection was away, and then there is nothing to come
  // back to.
  if (_checker->IsExpired()) ReturnToTown().RunSilent();
}

Task<> DuelSceneController::ShowConnectionLost() {
  // One popup waits or shows at a time.
  if (_connectionPopupTask && !_connectionPopupTask->IsCompleted()) co_return;
  // Queued behind another popup, it is dropped if the connection has come back before its turn.
  const auto task = Make<App::ConditionalPopupTask>(
      [self = Weak<DuelSceneController>(this)] {
        // The queue may ask after this controller is gone, so it is held weakly, and its absence
        // counts as a no.
        const Ref<DuelSceneController> controller = self.Lock();
        return controller && !controller->_network->IsConnected();
      },
      Popups::PopupType::DuelConnectionLostPopup);
  _connectionPopupTask = task;
  _queue->AddToFirst(App::QueueContexts::Duel, task);
  const Ref<DuelChoicePopup> popup = co_await task->GetPopup<DuelChoicePopup>();
  if (!popup) co_return;
  _connectionPopup = popup;
  // Shows the last known time at once instead of waiting for the timer's next tick.
  popup->SetSeconds(_secondsLeft);
  // While the match runs the player waits for the connection; once the player's board or the time is over there is
  // nothing to wait for, also after a won board whose verdict has not come.
  const DuelPlayerMatchState state = _match->player.localState;
  popup->ShowLeave(state == DuelPlayerMatchState::Timeout || state == DuelPlayerMatchState::Fail || _isTimeOver);
  popup->OnLeave.Subscribe(this, [this] { OnConnectionLostExitClicked().RunSilent(); });
  co_await task->WaitForDismissal();
}

}  // namespace Kelvo::Lumora::Duel
