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

  GameIconSide side = GameIconSide::Left;
  std::string iconKey;

  bool operator==(const GameIconData&) const = default;
};

// How the attempt stands. The single-player board uses the root scope's; any other board has its own.
class GameModel final : public Object {
 public:
  LevelFailReason failReason = LevelFailReason::None;
  BlockerType failBlockerType = BlockerType::None;
  // The level is being played again after a failure; true only until it has been shown.
  bool isRestart = false;
  int playOnCount = 0;
  // These two count from the start of the app.
  int winStreak = 0;
  int levelPlayCount = 0;
  // The last tap left a chain or grass that can never be cleared.
  bool preCheckFailed = false;
  bool didLevelStartWithInfiniteLife = false;
  // Without repeats.
  std::vector<GameIconData> activeIcons;

  void Start() { _state = GameState::InProgress; }
  void Win();
  void Fail();
  void OnStarted();
  void OnRestart();
  void OnPlayOn() { ++playOnCount; }
  void SetFailReason(LevelFailReason reason, BlockerType blockerType = BlockerType::None);
  void ClearLevelFail() { SetFailReason(LevelFailReason::None); }
  void ResetWinStreak() { winStreak = 0; }

  bool IsInProgress() const { return _state == GameState::InProgress; }
  bool IsWin() const { return _state == GameState::Win; }
  bool IsFailed() const { return _state == GameState::Fail; }
  bool IsNoMoreMoves() const { return failReason == LevelFailReason::AllTilesBlocked; }
  bool IsBlockerFailed() const;

 private:
  enum class GameState { None, InProgress, Win, Fail };

  void ResetAttempt();

  GameState _state = GameState::None;
};

}  // namespace Kelvo::Lumora::Game
