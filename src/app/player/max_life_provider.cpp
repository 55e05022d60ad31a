#include "app/player/max_life_provider.h"

#include "app/player/i_season_pass.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {

int MaxLifeProvider::GetMaxLife() const {
  if (!_season->DidInit()) {
    KelvoLogger::Debug("[PlayerModel] [MaxLifeProvider] DidInit: {0}", BoolText(false));
    return MaxLifeCapacity;
  }
  const bool didInitFromCache = _season->DidInitFromCache();
  const bool isExtended = HasExtendedLife(didInitFromCache);
  const int capacity = isExtended ? ExtendedMaxLifeCapacity : MaxLifeCapacity;
  KelvoLogger::Info("[PlayerModel] [MaxLifeProvider] didInitFromCache: {0}, isExtended: {1}, life: {2}",
                    BoolText(didInitFromCache), BoolText(isExtended), capacity);
  return capacity;
}

bool MaxLifeProvider::HasExtendedLife(bool didInitFromCache) const {
  // The cache does not say when the season ends, so the pass is trusted until the server does.
  const bool seasonRuns = didInitFromCache || _season->IsSeasonRunning();
  return seasonRuns && _season->HasGoldPass();
}

}  // namespace Kelvo::Lumora::Player
