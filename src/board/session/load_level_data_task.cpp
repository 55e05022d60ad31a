/*
 * Turns a level number or an asset name into a decoded level in `NextLevelModel`, from which the
 * board is later generated. Both `Execute` overloads end in `Load`, which downloads the asset only
 * if it is not present.
 */
#include "board/session/load_level_data_task.h"

#include "app/player/groups/player_group_model.h"
#include "board/format/level_file.h"
#include "board/model/next_level_model.h"
#include "engine/assets/asset_store.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

Task<> LoadLevelDataTask::Execute(int playerNextLevel) {
  const std::optional<std::string> name = _group->LevelAssetName(playerNextLevel);
  if (!name) {
    KelvoLogger::Info("[LoadLevelDataTask][Execute] there is no level for playerNextLevel: {0}", playerNextLevel);
    // The model keeps the level it had, so a finished task does not prove that a new one was
    // loaded.
    return Completed();
  }
  KelvoLogger::Info("[LoadLevelDataTask][Execute] LevelIdName: {0} PlayerNextLevel: {1}", *name, playerNextLevel);
  return Load(*name);
}

Task<> LoadLevelDataTask::Execute(std::string levelIdName) {
  KelvoLogger::Info("[LoadLevelDataTask][Execute] levelIdName: {0}", levelIdName);
  return Load(std::move(levelIdName));
}

Task<> LoadLevelDataTask::Load(std::string levelIdName) {
  if (_nextLevel->level && _nextLevel->levelId == levelIdName) co_return;
  if (!_assets->IsPresent(levelIdName)) co_await _assets->Download(levelIdName);
  // Decoded and checked in a local first, so that an exception from either step leaves the model's
  // level and id still matching each other.
  LevelDescription level = DecodeLevel(_assets->LoadBytes(levelIdName), levelIdName);
  ValidateWinnable(level, levelIdName);
  _nextLevel->level = std::move(level);
  _nextLevel->levelId = levelIdName;
}

}  // namespace Kelvo::Lumora::Game
