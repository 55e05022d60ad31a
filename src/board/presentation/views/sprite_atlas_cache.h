#pragma once

#include <map>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Game {

// The tile pictures by name. Holding them keeps their atlas loaded from one level to the next.
class SpriteAtlasCache final : public Object {
 public:
  // A tile without its icon.
  static constexpr std::string_view BlankTile = "Tile";

  // Loads the atlas ahead of the first tile. Only the first call does anything.
  void LoadSpriteAtlas() { GetSprite(BlankTile); }
  // Throws AssetError for an unknown name.
  const Sprite& GetSprite(std::string_view spriteName);

 private:
  Inject<AssetStore> _assets{this};
  std::map<std::string, Sprite, std::less<>> _cache;
};

}  // namespace Kelvo::Lumora::Game
