#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"
#include "engine/core.h"

namespace Kelvo::Tools {

using Lumora::Game::BlockerType;
using Lumora::Game::LevelDescription;

// Kinds count from 0, and kind n has the icon n + 1.
constexpr int KindCount = 40;

// A level as its maker thinks of it: tiles on a grid of half tiles, with x to the right and y down.
struct Sketch {
  struct Tile {
    int layer = 0;
    int x = 0;
    int y = 0;
    int kind = 0;
    BlockerType blocker = BlockerType::None;
    // The kinds in a tile maker; empty for a tile.
    std::vector<int> queue{};
    // In the bottom group, where covered tiles lie face down.
    bool isInDeck = false;

    bool IsMaker() const { return !queue.empty(); }
    bool Overlaps(const Tile& other) const { return std::abs(x - other.x) < 2 && std::abs(y - other.y) < 2; }
  };

  // A cell's id is its tile's index plus one.
  static int IdOf(size_t index) { return static_cast<int>(index) + 1; }
  Tile& TileOf(int cellId) { return tiles.at(cellId - 1); }

  // Those inside makers included.
  int TileCount() const;
  bool IsCovered(const Tile& tile) const;
  // The tile that lies so many whole tiles beside `tile` in its layer, or null.
  Tile* Beside(const Tile& tile, int right, int down);
  // Works out ids, positions, covering and neighbours.
  LevelDescription Describe() const;

  std::string name;
  // From the lowest layer up, and in reading order within a layer; the decks come last.
  std::vector<Tile> tiles;
  Lumora::Game::LevelProperties properties;
};

// The tilesets that every level names.
std::vector<Lumora::Game::TilesetDescription> DescribeTilesets();

}  // namespace Kelvo::Tools
