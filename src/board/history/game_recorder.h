#pragma once

#include "board/history/game_action.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

// Keeps every action of the attempt, and those that can still be undone. Outside `Start` and `Stop` it keeps nothing.
class GameRecorder final : public Object {
 public:
  // In the log this comes before each action; such lines are what `GameReplayController` reads.
  static constexpr std::string_view LogPrefix = "[GameRecorder][AddAction]";

  void Start(std::string_view level);
  void Stop();

  // Stamps the action with the time of play. A blast, a wand, a shuffle and a tile return end all undoing.
  void AddAction(GameAction::Details details);

  bool IsUndoHistoryEmpty() const { return _undoHistory.empty(); }
  // Null if there is nothing to undo.
  std::shared_ptr<const GameAction> PopFromUndoHistory();
  void ClearUndoHistory() { _undoHistory.clear(); }
  bool IsLastRecordBlast() const;

  // Oldest first.
  const std::vector<GameAction>& GetGameHistory() const { return _gameHistory; }
  // A line for each action, newest first.
  std::string GetGameHistoryLog() const;

 private:
  void ClearHistory();

  std::vector<GameAction> _gameHistory;
  // Indexes into `_gameHistory`.
  std::vector<size_t> _undoHistory;
  // Empty while not recording.
  std::optional<double> _startTime;
};

}  // namespace Kelvo::Lumora::Game
