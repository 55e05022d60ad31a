#pragma once

#include "app/startup/limits/cache_checker_base.h"

namespace Kelvo::Lumora::Player {

struct PlayerGroupModel;

// Checks the player's next level, by its number. The levels end at the limit, or where the level table does.
class LevelCacheController final : public CacheCheckerBase, public ILevelCacheController {
 private:
  bool IsMaxLimitReached(int level) const override;
  bool IsLocallyAvailable(int level) const override;
  Task<> ShowLimitPopup() override;
  Task<> ShowNeedNetworkPopup() override;

  Inject<PlayerGroupModel> _group{this};
};

}  // namespace Kelvo::Lumora::Player
