#include "tools/levels/layouts.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace Kelvo::Tools {
namespace {

using Tile = Sketch::Tile;

constexpr int MostLayers = 9;
constexpr int MostRowsAboveDecks = 6;
// Of the places that a layer could fill.
constexpr float SparsestLayer = 0.55f;
constexpr float DensestLayer = 0.95f;
// How far each layer is shifted against the shape, in half tiles. The diagonal shift shows most of what lies beneath.
constexpr std::pair<int, int> Shifts[] = {{1, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 1}};

// Each maker takes a tile's place, so its queue is one longer than a multiple of three.
constexpr int MakerQueueLengths[] = {4, 4, 7};
constexpr int LeastBombMoves = 6;
constexpr int MostBombMoves = 10;
constexpr int ClockBaseSeconds = 40;
constexpr int ClockSecondsPerTile = 2;

bool LiesWithin(const Shape& shape, int x, int y) {
  const auto isTile = [&shape](size_t column, size_t row) {
    return row < shape.size() && column < shape[row].size() && shape[row][column] == 'o';
  };
  return isTile(x / 2, y / 2) && isTile((x + 1) / 2, y / 2) && isTile(x / 2, (y + 1) / 2) &&
         isTile((x + 1) / 2, (y + 1) / 2);
}

// The places of one layer that rest on the layer below, each together with its mirror image.
std::vector<std::vector<Tile>> FindPlaces(const Shape& shape, const Sketch& below, int layer,
                                          std::pair<int, int> shift) {
  const int mirror = 2 * (static_cast<int>(shape.front().size()) - 1);
  const auto isPlace = [&](const Tile& tile) {
    const auto supports = [&](const Tile& other) { return other.layer == layer - 1 && other.Overlaps(tile); };
    return LiesWithin(shape, tile.x, tile.y) && (layer == 0 || std::ranges::any_of(below.tiles, supports));
  };
  std::vector<std::vector<Tile>> places;
  for (int y = shift.second; y < 2 * std::ssize(shape); y += 2) {
    for (int x = shift.first; 2 * x <= mirror; x += 2) {
      std::vector<Tile> twins = {{layer, x, y}};
      if (2 * x < mirror) twins.push_back({layer, mirror - x, y});
      std::erase_if(twins, std::not_fn(isPlace));
      if (!twins.empty()) places.push_back(twins);
    }
  }
  return places;
}

bool IsPlain(const Tile* tile) { return tile && !tile->IsMaker() && tile->blocker == BlockerType::None; }

// Not glued to its left neighbour, and not where a maker puts its tiles.
bool IsFree(Sketch& sketch, const Tile* tile) {
  if (!IsPlain(tile) || tile->isInDeck) return false;
  const Tile* left = sketch.Beside(*tile, -1, 0);
  const Tile* above = sketch.Beside(*tile, 0, -1);
  return !(left && left->blocker == BlockerType::GlueBlocker) && !(above && above->IsMaker());
}

// Changes up to `count` random tiles for which `suits` holds, and returns whether there was one.
bool Scatter(Sketch& sketch, int count, Random& random, const std::function<bool(Tile&)>& suits,
             const std::function<void(Tile&)>& change) {
  std::vector<Tile*> order;
  for (Tile& tile : sketch.tiles) order.push_back(&tile);
  random.Shuffle(order);
  int placed = 0;
  for (Tile* tile : order) {
    if (placed == count) break;
    if (!IsFree(sketch, tile) || !suits(*tile)) continue;
    change(*tile);
    ++placed;
  }
  return placed > 0;
}

}  // namespace

Sketch StackShape(const Shape& shape, int tileCount, Random& random) {
  Sketch sketch;
  std::pair shift{0, 0};
  for (int layer = 0; layer < MostLayers && sketch.TileCount() < tileCount; ++layer) {
    auto places = FindPlaces(shape, sketch, layer, shift);
    random.Shuffle(places);
    if (layer > 0) places.resize(std::lround(places.size() * random.Range(SparsestLayer, DensestLayer)));
    for (const std::vector<Tile>& twins : places) {
      if (layer > 0 && sketch.TileCount() >= tileCount) break;
      sketch.tiles.insert(sketch.tiles.end(), twins.begin(), twins.end());
    }
    for (const std::pair former = shift; shift == former;) shift = random.Pick(Shifts);
  }

  // Mirror images go together, so that the rounding does not spoil the symmetry.
  const int mirror = 2 * (static_cast<int>(shape.front().size()) - 1);
  while (sketch.TileCount() % 3 != 0) {
    const Tile last = sketch.tiles.back();
    std::erase_if(sketch.tiles, [&](const Tile& tile) {
      return tile.layer == last.layer && tile.y == last.y && (tile.x == last.x || tile.x == mirror - last.x);
    });
  }
  std::ranges::sort(sketch.tiles, {}, [](const Tile& tile) { return std::tuple(tile.layer, tile.y, tile.x); });
  return sketch;
}

void AddDecks(Sketch& sketch, Random& random) {
  const int lowest = std::ranges::max(sketch.tiles, {}, &Tile::y).y;
  const int rightmost = std::ranges::max(sketch.tiles, {}, &Tile::x).x;
  if (lowest >= 2 * MostRowsAboveDecks) return;
  const int height = 3 * random.Range(1, 3);
  for (int layer = 0; layer < height; ++layer) {
    for (const int x : {2, rightmost - 2})
      sketch.tiles.push_back({.layer = layer, .x = x, .y = lowest + 3, .isInDeck = true});
  }
}

bool AddObstacle(Sketch& sketch, Obstacle obstacle, Random& random) {
  const auto block = [&](BlockerType type, int least, int most, const std::function<bool(Tile&)>& suits) {
    return Scatter(sketch, random.Range(least, most + 1), random, suits, [type](Tile& tile) { tile.blocker = type; });
  };
  const auto isUncovered = [&](Tile& tile) { return !sketch.IsCovered(tile); };
  const auto isFreeBeside = [&](Tile& tile, int right, int down) {
    return IsFree(sketch, sketch.Beside(tile, right, down));
  };

  switch (obstacle) {
    case Obstacle::Glue:
      return block(BlockerType::GlueBlocker, 2, 4, [&](Tile& tile) { return isFreeBeside(tile, 1, 0); });
    case Obstacle::TileMaker:
      return Scatter(
          sketch, random.Range(1, 3), random, [&](Tile& tile) { return tile.layer == 0 && isFreeBeside(tile, 0, 1); },
          [&](Tile& tile) { tile.queue.resize(random.Pick(MakerQueueLengths)); });
    case Obstacle::Ice:
      sketch.properties.iceAmountToBreak = random.Range(2, 4);
      return block(BlockerType::IceBlocker, 3, 6, [](Tile& tile) { return tile.layer > 0; });
    // These two need their neighbours to leave while they lie open, so a covered one would be a trap.
    case Obstacle::Chain:
      return block(BlockerType::ChainBlocker, 2, 4, [&](Tile& tile) {
        return isUncovered(tile) && (isFreeBeside(tile, -1, 0) || isFreeBeside(tile, 1, 0));
      });
    case Obstacle::Grass:
      return block(BlockerType::GrassBlocker, 1, 3, [&](Tile& tile) {
        return isUncovered(tile) && isFreeBeside(tile, -1, 0) + isFreeBeside(tile, 1, 0) + isFreeBeside(tile, 0, -1) +
                                            isFreeBeside(tile, 0, 1) >=
                                        2;
      });
    case Obstacle::Bomb:
      sketch.properties.bombExplodeCount = random.Range(LeastBombMoves, MostBombMoves + 1);
      return block(BlockerType::BombBlocker, 2, 3, [](Tile& tile) { return tile.layer > 0; });
    case Obstacle::Frog:
      return block(BlockerType::FrogBlocker, 1, 1, isUncovered);
    case Obstacle::Timer:
      sketch.properties.timerSeconds = (ClockBaseSeconds + ClockSecondsPerTile * sketch.TileCount()) / 10 * 10;
      return true;
  }
  return false;
}

}  // namespace Kelvo::Tools
