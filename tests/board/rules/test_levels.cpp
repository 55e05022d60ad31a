/*
 * Builds level descriptions for tests, either cell by cell through chained calls or at random from
 * a seed. The chained calls edit cells of one top layer, found by id, and store each link on both
 * cells it joins. RandomLevel uses the same calls to stack three layers, then moves the last one
 * into the bottom group. It keeps the number of tiles of each kind divisible by three, counting
 * those that wait in makers.
 */
#include "tests/board/rules/test_levels.h"

#include "engine/runtime/random.h"

namespace Kelvo::Lumora::Game {

// The member copies the first id before the loop counts the parameter up, so later lookups still
// start from the right id. TestLevel("A.B", 10) makes cells 10, 11 and 12, with data 65, the
// placeholder and 66.
TestLevel::TestLevel(std::string_view tiles, int firstId)
    : description{.levelName = "test", .tilesets{{"Tileset_1", 1}, {"Blocker_1", MakerData}}}, _firstId(firstId) {
  auto& cells = description.topLayerGroup.layers.emplace_back().cells;
  for (const char tile : tiles) {
    cells.push_back(
        {.id = static_cast<uint16_t>(firstId++), .data = tile == '.' ? PlaceholderData : static_cast<uint16_t>(tile)});
  }
}

// Looks only in the first top layer, and `at` throws for an id outside it. Cells that BottomFrom
// has moved can therefore no longer be reached here.
CellDescription& TestLevel::Cell(int id) { return description.topLayerGroup.layers[0].cells.at(id - _firstId); }

TestLevel& TestLevel::Cover(int upper, int lower) {
  Cell(upper).children.push_back(lower);
  Cell(lower).parents.push_back(upper);
  return *this;
}

TestLevel& TestLevel::Row(int first, int last) {
  // Row(0, 2) links 0 with 1 and 1 with 2. Equal ends add no link.
  for (int left = first; left < last; ++left) {
    Cell(left).neighbors.push_back({left + 1, NeighborPositionType::Right});
    Cell(left + 1).neighbors.push_back({left, NeighborPositionType::Left});
  }
  return *this;
}

TestLevel& TestLevel::Above(int upper, int lower) {
  Cell(upper).neighbors.push_back({lower, NeighborPositionType::Bottom});
  Cell(lower).neighbors.push_back({upper, NeighborPositionType::Top});
  return *this;
}

TestLevel& TestLevel::With(int cell, BlockerType blocker) {
  Cell(cell).blocker = blocker;
  return *this;
}

TestLevel& TestLevel::With(const LevelProperties& properties) {
  description.properties = properties;
  return *this;
}

// Any data the cell had is replaced by the maker's, and the spawn cell becomes its bottom
// neighbour.
TestLevel& TestLevel::Maker(int cell, int spawnCell, std::string_view tiles) {
  Cell(cell).data = MakerData;
  Cell(cell).makerTiles.emplace(tiles.begin(), tiles.end());
  return Above(cell, spawnCell);
}

TestLevel& TestLevel::BottomFrom(int first) {
  auto& top = description.topLayerGroup.layers[0].cells;
  // The tail must be copied before the resize below drops it. The cells keep their ids, so links
  // between the two groups still hold.
  description.bottomLayerGroup.layers.push_back({{top.begin() + first - _firstId, top.end()}});
  top.resize(first - _firstId);
  return *this;
}

LevelDescription RandomLevel(uint64_t seed, bool withFrogs) {
  // Three layers of two rows; the makers stand in the upper row. The last layer is the bottom group.
  constexpr int Width = 6;
  constexpr int LayerSize = 2 * Width;
  constexpr int CellCount = 3 * LayerSize;
  Engine::Random random(seed);
  std::string tiles;
  // 36 / 3 + 2 makes 14 triples, which is 42 letters: 36 for the cells and 6 to spare.
  for (int triple = 0; triple < CellCount / 3 + 2; ++triple)
    tiles.append(3, static_cast<char>('A' + random.Range(0, 6)));
  random.Shuffle(tiles);

  // Two makers hold six tiles, and those that they and one placeholder displace.
  TestLevel level(std::string_view(tiles).substr(0, CellCount));
  const int firstMaker = random.Range(0, Width);
  const int secondMaker = LayerSize + random.Range(0, Width);
  // The empty cell lies directly under one of the makers: the first for an even seed, the second
  // for an odd one.
  const int placeholder = (seed % 2 == 0 ? firstMaker : secondMaker) + Width;
  // Six spare letters and three displaced ones make nine. With the 33 left on the board that is 42
  // again, so no kind loses a tile of its triples.
  const std::string queued = tiles.substr(CellCount) + tiles[firstMaker] + tiles[secondMaker] + tiles[placeholder];
  const int split = random.Range(1, 5);
  level.Maker(firstMaker, firstMaker + Width, queued.substr(0, split));
  level.Maker(secondMaker, secondMaker + Width, queued.substr(split));
  level.Cell(placeholder).data = PlaceholderData;

  for (int id = 0; id < CellCount; ++id) {
    if (id % Width == 0) level.Row(id, id + Width - 1);
    // Maker has already linked the two makers to the cells below them, and a second call would
    // store those links twice.
    if (id % LayerSize < Width && id != firstMaker && id != secondMaker) level.Above(id, id + Width);
    if (id + LayerSize < CellCount) level.Cover(id, id + LayerSize);
    // About one cell in four also covers the next column of the layer below. The column check
    // keeps the last cell of a row from reaching into the next row.
    if (id + LayerSize + 1 < CellCount && id % Width + 1 < Width && random.Range(0, 4) == 0) {
      level.Cover(id, id + LayerSize + 1);
    }
  }

  std::vector kinds{BlockerType::ChainBlocker, BlockerType::GlueBlocker, BlockerType::IceBlocker,
                    BlockerType::BombBlocker, BlockerType::GrassBlocker};
  // Two entries in a list of seven make a frog twice as likely as any other blocker.
  if (withFrogs) kinds.insert(kinds.end(), 2, BlockerType::FrogBlocker);
  const auto isTile = [&](int id) { return id != firstMaker && id != secondMaker && id != placeholder; };
  // Only even ids get a blocker, and only if the cell to the right holds a tile. As rows are six
  // wide, that cell is in the same row and has no blocker itself.
  for (int id = 0; id < CellCount; id += 2) {
    if (isTile(id) && isTile(id + 1) && random.Range(0, 3) == 0) level.With(id, random.Pick(kinds));
  }
  return level.With({.iceAmountToBreak = 2, .bombExplodeCount = 12}).BottomFrom(2 * LayerSize);
}

}  // namespace Kelvo::Lumora::Game
