#pragma once

#include "board/format/level_description.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Game {

// The tilesets of a level, which give each tile kind its icon. No rule needs it: a board that is drawn binds one.
class TilesetContainer final : public Object {
 public:
  // The asset key of a tileset's file.
  static std::string TilesetKey(std::string_view tilesetName);

  // Replaces the tilesets with the level's. Fails if the catalogue does not have one of them.
  Task<> TryAddRange(std::vector<TileSetModel> tilesets);
  // "Tile_<n>" or "TileMaker"; empty for a placeholder. Throws if no tileset has the kind.
  std::string ResolveName(int data) const;

 private:
  struct GameTilesetData {
    TileSetModel model;
    TilesetDescription file;
  };

  const GameTilesetData& ResolveTileset(int data) const;

  Inject<AssetStore> _assets{this};
  std::vector<GameTilesetData> _tilesets;
};

}  // namespace Kelvo::Lumora::Game
