/*
 * Loads a level's tilesets and turns a tile kind into the name of its icon. A tileset covers the
 * kinds from its `firstTileId` up to the start of the next one. `TryAddRange` must have finished
 * before names are resolved, since a lookup without tilesets throws.
 */
#include "board/core/tileset_container.h"

#include "board/format/level_file.h"
#include "engine/assets/asset_store.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

std::string TilesetContainer::TilesetKey(std::string_view tilesetName) {
  return fmt::format("Tilesets/{0}.bytes", tilesetName);
}

// Taken by value, because the coroutine can be suspended by a download while it walks the list.
Task<> TilesetContainer::TryAddRange(std::vector<TileSetModel> tilesets) {
  std::vector<GameTilesetData> loaded;
  for (const TileSetModel& tileset : tilesets) {
    const auto start = std::chrono::steady_clock::now();
    const std::string key = TilesetKey(tileset.tilesetName);
    if (!_assets->IsPresent(key)) co_await _assets->Download(key);
    loaded.push_back({tileset, DecodeTileset(_assets->LoadBytes(key), key)});
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    KelvoLogger::Info("[TilsetResolver] resolve time: {0} ms", elapsed.count());
  }
  // Replaced only at the end, so a download or decoding that throws leaves the previous tilesets
  // in place.
  _tilesets = std::move(loaded);
}

const TilesetContainer::GameTilesetData& TilesetContainer::ResolveTileset(int data) const {
  const GameTilesetData* candidate = nullptr;
  for (const GameTilesetData& tileset : _tilesets) {
    // The last match wins, which relies on ascending starts. With starts 1, 101 and 201, kind 150
    // resolves to the second tileset.
    if (tileset.model.firstTileId <= data) candidate = &tileset;
  }
  if (!candidate) throw std::runtime_error(fmt::format("Cannot resolve tileset for member data {0}", data));
  if (candidate->file.tilesetName != candidate->model.tilesetName) {
    throw std::runtime_error("There is no tileset with name " + candidate->model.tilesetName);
  }
  return *candidate;
}

std::string TilesetContainer::ResolveName(int data) const {
  // Handled before the lookup, since so high a value would otherwise fall into the last tileset.
  if (data == PlaceholderData) return {};
  const auto& [model, file] = ResolveTileset(data);
  // Ids in the file count from the tileset's start: with a `firstTileId` of 101, kind 105 is tile
  // 4.
  const auto tile = std::ranges::find(file.tiles, data - model.firstTileId, &TilesetTile::tileId);
  if (tile == file.tiles.end()) {
    throw std::runtime_error(fmt::format("No icon data, _data: {0}, _offset: {1}", data, model.firstTileId));
  }
  if (file.tilesetName == "Tileset_1" || file.tilesetName == "Tileset_2") return fmt::format("Tile_{0}", tile->nameId);
  if (file.tilesetName == "Blocker_1") return "TileMaker";
  throw std::runtime_error("Invalid Tileset id ");
}

}  // namespace Kelvo::Lumora::Game
