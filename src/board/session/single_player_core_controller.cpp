/*
 * Both endings set the model's result and the level's input blocker before the first wait, let the
 * board's animations finish, and only then await the host's ending. A loss is reported to
 * analytics and the host before any wait.
 */
#include "board/session/single_player_core_controller.h"

#include "board/blockers/i_timer_blocker_controller.h"
#include "board/core/board_presentation.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "board/session/board_surroundings.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

Task<> SinglePlayerCoreController::Fail() {
  // The clock stays unpaused until its own animations have been awaited below.
  _clock->Pause(false);
  _gameModel->Fail();
  KelvoLogger::Info("[GameCoreController] [LevelFail]");
  _interaction->AddBlocker(GameInteractionBlocker::Level);
  _analytics->LevelEnd("fail");
  _host->SendFailLevel();

  co_await _animations->AwaitAnims();
  co_await _blockerAnimations->AwaitAnims();
  co_await _clock->AwaitAnims();
  _clock->Pause(true);
  co_await _host->LevelFail();
}

Task<> SinglePlayerCoreController::Complete() {
  _gameModel->Win();
  KelvoLogger::Info("[GameCoreController][LevelComplete] Level completed");
  _interaction->AddBlocker(GameInteractionBlocker::Level);
  _clock->Pause(true);

  co_await _host->StopForWin();
  // Committed before the wait for animations, so the win does not hang on them.
  _host->CommitWin();
  co_await _animations->AwaitAnims();
  co_await _host->LevelComplete();
}

}  // namespace Kelvo::Lumora::Game
