/*
 * Supplies the level side of the shared check: where the levels end, whether one is on the device,
 * and which popups explain a refusal.
 */
#include "app/startup/limits/level_cache_controller.h"

#include "app/player/groups/player_group_model.h"
#include "app/player/limits/limit_model.h"
#include "engine/assets/asset_store.h"
#include "kit/popups/i_bad_network_popup_controller.h"

namespace Kelvo::Lumora::Player {

bool LevelCacheController::IsMaxLimitReached(int level) const {
  return level > _limits->MaxLevelId() || !_group->LevelAssetName(level);
}

bool LevelCacheController::IsLocallyAvailable(int level) const {
  // value() needs a level that the table names, which Check has made sure of through
  // IsMaxLimitReached.
  return _assets->IsPresent(_group->LevelAssetName(level).value());
}

Task<> LevelCacheController::ShowLimitPopup() { return _popups->ShowNoLevel(); }

Task<> LevelCacheController::ShowNeedNetworkPopup() { return _popups->ShowForLevel(/*isInternal=*/false); }

}  // namespace Kelvo::Lumora::Player
