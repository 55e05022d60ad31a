/*
 * Checks that the next level can be had, then either generates it in the scene already loaded or
 * loads the scene first.
 */
#include "app/startup/prepare_level_task.h"

#include "app/player/player_model.h"
#include "app/startup/limits/level_cache_controller.h"
#include "board/session/i_game_controller_listener.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::App {

Task<bool> PrepareLevelTask::Execute() {
  if (!co_await _levelCache->Check(_player->NextLevel(), /*showPopup=*/false)) {
    // Set on failure as well, or the Play button would wait forever.
    _isCached = true;
    co_return false;
  }

  // A preparation that found no level has left the scene unloaded.
  if (_isCached && _game) {
    co_await _game->GenerateLevel();
    KelvoLogger::Info("[PrepareLevelTask] Level loaded");
    co_return true;
  }
  // The scene must come first, since _game is found only once it is loaded.
  co_await _scenes->CacheScene("Game");
  co_await _game->LoadAndGenerateNextLevel();
  _isCached = true;
  co_return true;
}

}  // namespace Kelvo::Lumora::App
