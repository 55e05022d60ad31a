/*
 * Records how an attempt starts and ends: Win and Fail set the state, while OnStarted and
 * OnRestart both clear the attempt's leftovers through ResetAttempt and leave the state alone.
 */
#include "board/model/game_model.h"

namespace Kelvo::Lumora::Game {

void GameModel::Win() {
  _state = GameState::Win;
  // The streak outlives ResetAttempt; a failure ends it.
  ++winStreak;
  didLevelStartWithInfiniteLife = false;
}

void GameModel::Fail() {
  _state = GameState::Fail;
  ResetWinStreak();
}

void GameModel::OnStarted() {
  ResetAttempt();
  isRestart = false;
  ++levelPlayCount;
}

void GameModel::OnRestart() {
  ResetAttempt();
  isRestart = true;
}

void GameModel::SetFailReason(LevelFailReason reason, BlockerType blockerType) {
  failReason = reason;
  failBlockerType = blockerType;
}

bool GameModel::IsBlockerFailed() const {
  using enum LevelFailReason;
  return failReason == ChainFailed || failReason == GrassFailed || failReason == BombFailed;
}

void GameModel::ResetAttempt() {
  preCheckFailed = false;
  playOnCount = 0;
  ClearLevelFail();
}

}  // namespace Kelvo::Lumora::Game
