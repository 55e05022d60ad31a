/*
 * Looks sprites up by name and asks the asset store on a miss.
 */
#include "board/presentation/views/sprite_atlas_cache.h"

#include "engine/assets/asset_store.h"

namespace Kelvo::Lumora::Game {

const Sprite& SpriteAtlasCache::GetSprite(std::string_view spriteName) {
  if (const auto found = _cache.find(spriteName); found != _cache.end()) return found->second;
  // Map entries do not move, so earlier references stay valid.
  return _cache.emplace(spriteName, _assets->GetSprite(spriteName)).first->second;
}

}  // namespace Kelvo::Lumora::Game
