#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "tools/levels/dealer.h"
#include "tools/levels/layouts.h"

namespace Kelvo::Tools {

// How the game's levels are made, from the files of content/levels. A level depends only on these and on its number.
class Recipe {
 public:
  // `unlocks` is the game's table of feature unlocks, which says where each obstacle first appears.
  Recipe(const std::filesystem::path& folder, const std::filesystem::path& unlocks);

  static std::string NameOf(int number);
  int LevelCount() const { return _levelCount; }
  // The practice levels, whose numbers lie beyond the count.
  std::vector<int> ExtraLevels() const;

  // Throws if no winnable level comes of it.
  ProvedLevel Make(int number, HeadlessBoard& board) const;

 private:
  struct Stage {
    int upTo;
    int fewestTiles;
    int mostTiles;
    // Taken in turn, so that an easy level follows a hard one.
    std::vector<float> winRates;
    int mostObstacles;
  };
  struct Authored {
    Sketch sketch;
    // 0 if its tiles have their kinds.
    int kindsToDeal = 0;
  };

  void ReadAuthored(const std::filesystem::path& file);
  std::optional<ProvedLevel> Generate(int number, Dealer& dealer, Random& random) const;
  std::vector<Obstacle> ChooseObstacles(int number, const Stage& stage, Random& random) const;

  int _levelCount = 0;
  uint64_t _seed = 0;
  std::vector<Stage> _stages;
  std::vector<Shape> _shapes;
  std::map<int, Authored> _authored;
  std::map<Obstacle, int> _firstLevels;
};

}  // namespace Kelvo::Tools
