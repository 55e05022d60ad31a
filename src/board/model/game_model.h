#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

enum class LevelFailReason {
  None,
  Exit,
  CollectableArea,
  Timer,
  AllTilesBlocked,
  ChainFailed,
  GrassFailed,
  BombFailed
};

// An event's icon beside the board.
struct GameIconData {
  enum class GameIconSide { Left, Right };

  GameIconSide Side = GameIconSide::Left;
  std::string IconKey;

  bool operator==(const GameIconData&) const = default;
};

// How the attempt stands. The single-player board uses the root scope's; any other board has its own.
class GameModel final : public Object {
 public:
  LevelFailReason FailReason = LevelFailReason::None;
  BlockerType FailBlockerType = BlockerType::None;
  // The level is being played again after a failure; true only until it has been shown.
  bool IsRestart = false;
  int PlayOnCount = 0;
  // These two count from the start of the app.
  int WinStreak = 0;
  int LevelPlayCount = 0;
  // The last tap left a chain or grass that can never be cleared.
  bool PreCheckFailed = false;
  bool DidLevelStartWithInfiniteLife = false;
  // Without repeats.
  std::vector<GameIconData> ActiveIcons;

  void Start() { _state = GameState::InProgress; }
  void Win();
  void Fail();
  void OnStarted();
  void OnRestart();
  void OnPlayOn() { ++PlayOnCount; }
  void SetFailReason(LevelFailReason reason, BlockerType blockerType = BlockerType::None);
  void ClearLevelFail() { SetFailReason(LevelFailReason::None); }
  void ResetWinStreak() { WinStreak = 0; }

  bool IsInProgress() const { return _state == GameState::InProgress; }
  bool IsWin() const { return _state == GameState::Win; }
  bool IsFailed() const { return _state == GameState::Fail; }
  bool IsNoMoreMoves() const { return FailReason == LevelFailReason::AllTilesBlocked; }
  bool IsBlockerFailed() const;

 private:
  enum class GameState { None, InProgress, Win, Fail };

  void ResetAttempt();

  GameState _state = GameState::None;
};

}  // namespace Kelvo::Lumora::Game
