#include "board/model/game_model.h"

namespace Kelvo::Lumora::Game {

void GameModel::Win() {
  _state = GameState::Win;
  ++WinStreak;
  DidLevelStartWithInfiniteLife = false;
}

void GameModel::Fail() {
  _state = GameState::Fail;
  ResetWinStreak();
}

void GameModel::OnStarted() {
  ResetAttempt();
  IsRestart = false;
  ++LevelPlayCount;
}

void GameModel::OnRestart() {
  ResetAttempt();
  IsRestart = true;
}

void GameModel::SetFailReason(LevelFailReason reason, BlockerType blockerType) {
  FailReason = reason;
  FailBlockerType = blockerType;
}

bool GameModel::IsBlockerFailed() const {
  using enum LevelFailReason;
  return FailReason == ChainFailed || FailReason == GrassFailed || FailReason == BombFailed;
}

void GameModel::ResetAttempt() {
  PreCheckFailed = false;
  PlayOnCount = 0;
  ClearLevelFail();
}

}  // namespace Kelvo::Lumora::Game
