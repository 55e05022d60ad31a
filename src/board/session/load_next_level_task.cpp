/*
 * Shows the tray's sprites and resets its game-over limit before it asks the game to load and
 * generate the next level.
 */
#include "board/session/load_next_level_task.h"

#include "board/model/collectable_area_model.h"
#include "board/presentation/views/collectable_area_view.h"
#include "board/session/i_game_controller_listener.h"

namespace Kelvo::Lumora::Game {

Task<> LoadNextLevelTask::Execute() {
  _trayView->ShowSprites(true);
  _tray->ResetGameOverLimit();
  return _game->LoadAndGenerateNextLevel();
}

}  // namespace Kelvo::Lumora::Game
