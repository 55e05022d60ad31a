/*
 * Records the actions of an attempt and tracks which can be undone. The undo stack holds positions
 * in the history rather than actions, so the two are cleared together, and undoing removes a
 * position but leaves the history whole.
 */
#include "board/history/game_recorder.h"

#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

template <class... Actions>
bool IsAnyOf(const GameAction::Details& details) {
  return (std::holds_alternative<Actions>(details) || ...);
}

}  // namespace

void GameRecorder::Start(std::string_view level) {
  ClearHistory();
  _startTime = GetRuntime().Time();
  KelvoLogger::Info("[GameRecorder] Start Level: {0}", level);
}

// Empties the history, so it has to be read before this call.
void GameRecorder::Stop() {
  KelvoLogger::Info("[GameRecorder] Stop");
  _startTime.reset();
  ClearHistory();
}

void GameRecorder::AddAction(GameAction::Details details) {
  if (!_startTime) return;

  auto* spawn = std::get_if<TileMakerAction>(&details);
  // The spawn takes its cause's place on the stack. A move at 0 gives the stack [0]; the spawn at
  // 1 pops it and leaves [1].
  if (spawn) spawn->lastUndoableAction = PopFromUndoHistory();
  // Undoing a spawn that no move caused would leave its maker waiting for ever.
  if (IsAnyOf<MoveAction, GlueMoveAction>(details) || (spawn && spawn->lastUndoableAction)) {
    // The size is the position that the action gets from the push below, so this must come first.
    _undoHistory.push_back(_gameHistory.size());
  }
  if (IsAnyOf<BlastAction, MagicWandAction, ShuffleAction, TileReturnAction>(details)) ClearUndoHistory();

  // Subtracts as doubles and narrows only the difference, which keeps precision when the clock is
  // large.
  _gameHistory.push_back({std::move(details), static_cast<float>(GetRuntime().Time() - *_startTime)});
  KelvoLogger::Info("{0}{1}", LogPrefix, _gameHistory.back().ToString());
}

std::shared_ptr<const GameAction> GameRecorder::PopFromUndoHistory() {
  if (_undoHistory.empty()) return nullptr;
  // A copy, since the history may move its elements or be cleared while the caller holds the
  // action.
  auto action = std::make_shared<const GameAction>(_gameHistory[_undoHistory.back()]);
  _undoHistory.pop_back();
  return action;
}

bool GameRecorder::IsLastRecordBlast() const {
  return !_gameHistory.empty() && IsAnyOf<BlastAction>(_gameHistory.back().what);
}

std::string GameRecorder::GetGameHistoryLog() const {
  std::string text;
  for (auto action = _gameHistory.rbegin(); action != _gameHistory.rend(); ++action) text += action->ToString() + '\n';
  return text;
}

void GameRecorder::ClearHistory() {
  KelvoLogger::Info("[GameRecorder] All History Cleared");
  _gameHistory.clear();
  ClearUndoHistory();
}

}  // namespace Kelvo::Lumora::Game
