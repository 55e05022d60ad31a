/*
 * Translates a sketch on the grid of half tiles into the level description that the game reads.
 * Describe sorts the tiles into two groups of layers, and DescribeCell compares each tile with all
 * the others to find what covers it, what it covers and what lies beside it. Ids come from a
 * tile's index, so they hold only as long as the order of the tiles does. DescribeTilesets gives
 * the tilesets that the data numbers refer to, and its names must match those in Describe.
 */
#include "tools/levels/sketch.h"

#include <algorithm>

namespace Kelvo::Tools {
namespace {

using namespace Lumora::Game;

// In world units.
constexpr glm::vec2 TilePitch{1.36f, 1.27f};

constexpr int KindsPerTileset = KindCount / 2;
constexpr int FirstIds[] = {1, 101};
constexpr uint16_t MakerData = 201;

constexpr struct {
  NeighborPositionType position;
  int right;
  int down;
} Sides[] = {{NeighborPositionType::Top, 0, -1},
             {NeighborPositionType::Right, 1, 0},
             {NeighborPositionType::Bottom, 0, 1},
             {NeighborPositionType::Left, -1, 0}};

// The first id of the kind's tileset plus its place there: kinds 0 to 19 become 1 to 20, and kinds
// 20 to 39 become 101 to 120.
uint16_t DataOf(int kind) { return FirstIds[kind / KindsPerTileset] + kind % KindsPerTileset; }

// Only an exact fit counts; a tile shifted by half a tile is no neighbour.
bool LiesBeside(const Sketch::Tile& tile, const Sketch::Tile& other, int right, int down) {
  return other.layer == tile.layer && other.isInDeck == tile.isInDeck && other.x == tile.x + 2 * right &&
         other.y == tile.y + 2 * down;
}

CellDescription DescribeCell(const std::vector<Sketch::Tile>& tiles, size_t index) {
  const Sketch::Tile& tile = tiles[index];
  // Halved because the grid counts half tiles, and y is negated because the sketch counts
  // downwards: x = 3, y = 2 lands at 2.04, -1.27.
  CellDescription cell{.id = static_cast<uint16_t>(Sketch::IdOf(index)),
                       .data = tile.IsMaker() ? MakerData : DataOf(tile.kind),
                       .position = {tile.x * TilePitch.x / 2, -tile.y * TilePitch.y / 2, 0},
                       .blocker = tile.blocker};
  if (tile.IsMaker()) std::ranges::transform(tile.queue, std::back_inserter(cell.makerTiles.emplace()), DataOf);

  for (size_t otherIndex = 0; otherIndex < tiles.size(); ++otherIndex) {
    const Sketch::Tile& other = tiles[otherIndex];
    const int id = Sketch::IdOf(otherIndex);
    if (other.layer == tile.layer) {
      // A tile never matches itself here, since each side asks for an offset.
      for (const auto& [position, right, down] : Sides) {
        if (LiesBeside(tile, other, right, down)) cell.neighbors.push_back({id, position});
      }
    } else if (tile.Overlaps(other)) {
      (other.layer > tile.layer ? cell.parents : cell.children).push_back(id);
    }
  }
  return cell;
}

}  // namespace

int Sketch::TileCount() const {
  int count = 0;
  // A maker counts for what it holds and not for itself.
  for (const Tile& tile : tiles) count += tile.IsMaker() ? static_cast<int>(tile.queue.size()) : 1;
  return count;
}

bool Sketch::IsCovered(const Tile& tile) const {
  return std::ranges::any_of(tiles,
                             [&](const Tile& other) { return other.layer > tile.layer && other.Overlaps(tile); });
}

Sketch::Tile* Sketch::Beside(const Tile& tile, int right, int down) {
  const auto found =
      std::ranges::find_if(tiles, [&](const Tile& other) { return LiesBeside(tile, other, right, down); });
  // Points into `tiles`, so adding a tile may leave it dangling.
  return found == tiles.end() ? nullptr : &*found;
}

LevelDescription Sketch::Describe() const {
  LevelDescription level{.levelName = name,
                         .tilesets = {{"Tileset_1", FirstIds[0]}, {"Tileset_2", FirstIds[1]}, {"Blocker_1", MakerData}},
                         .properties = properties};
  for (size_t index = 0; index < tiles.size(); ++index) {
    auto& layers = (tiles[index].isInDeck ? level.bottomLayerGroup : level.topLayerGroup).layers;
    // Layers are indexed by number, so a group whose lowest tile is in layer 2 gets empty layers 0
    // and 1 first.
    while (std::ssize(layers) <= tiles[index].layer) {
      layers.push_back({.cellSize = TilePitch, .order = static_cast<uint8_t>(layers.size())});
    }
    layers[tiles[index].layer].cells.push_back(DescribeCell(tiles, index));
  }
  return level;
}

std::vector<TilesetDescription> DescribeTilesets() {
  std::vector<TilesetDescription> tilesets = {{"Tileset_1"}, {"Tileset_2"}, {"Blocker_1", {{0, 0}}}};
  for (int kind = 0; kind < KindCount; ++kind) {
    TilesetDescription& tileset = tilesets[kind / KindsPerTileset];
    // Ids within a tileset start at 0, and the last one written remains. Kind 25 is tile 5 of
    // Tileset_2 with icon 26, and its data is 101 + 5 = 106.
    tileset.lastTileId = kind % KindsPerTileset;
    tileset.tiles.push_back({tileset.lastTileId, static_cast<uint16_t>(kind + 1)});
  }
  return tilesets;
}

}  // namespace Kelvo::Tools
