#pragma once

#include <string_view>

#include "board/format/level_description.h"

namespace Kelvo::Lumora::Game {

// Builds small levels by hand. Cells get the ids 0, 1, 2 ... unless `firstId` says otherwise.
class TestLevel {
 public:
  static constexpr uint16_t MakerData = 1000;

  // One cell for each letter: 'A' to 'Z' are tile kinds and '.' is a placeholder. No cell touches another.
  explicit TestLevel(std::string_view tiles, int firstId = 0);

  TestLevel& Cover(int upper, int lower);
  // Makes the cells from `first` to `last` neighbours, left to right.
  TestLevel& Row(int first, int last);
  TestLevel& Above(int upper, int lower);
  TestLevel& With(int cell, BlockerType blocker);
  TestLevel& With(const LevelProperties& properties);
  TestLevel& Maker(int cell, int spawnCell, std::string_view tiles);
  // Moves the cells from `first` on into the bottom group. Call it last.
  TestLevel& BottomFrom(int first);

  CellDescription& Cell(int id);
  operator const LevelDescription&() const { return description; }

  LevelDescription description;

 private:
  int _firstId;
};

// Stacks of tiles with every blocker, tile makers and a bottom group. It is valid, but may be impossible to win.
LevelDescription RandomLevel(uint64_t seed, bool withFrogs);

}  // namespace Kelvo::Lumora::Game
