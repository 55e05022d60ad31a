#pragma once

#include "tools/drive/driver.h"
#include "tools/levels/players.h"

namespace Kelvo::Engine {
class AssetStore;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Tools {

// Plays the game as a person would, with nothing but taps on what is on the screen.
class Autoplayer {
 public:
  // The taps that the content build won the level with, none if it kept none for it.
  static Solution LoadSolution(const AssetStore& assets, const std::string& levelId);

  enum class Style {
    // The taps that the content build won the level with, and the simple player's once those no longer fit.
    Solution,
    Simple,
    // Fills the tray.
    Losing,
  };

  explicit Autoplayer(Driver& driver) : _driver(driver), _host(driver.Host()) {}

  // Plays the open level to its end, and returns whether it is won. Throws if the board stops taking taps.
  bool FinishLevel(Style style);
  // Gets through levels, tutorials, popups and the town until so many more levels are won. Throws if it is stuck.
  void Play(int levelCount);
  // Waits until the cell can be tapped, and taps it.
  void TapCell(int cellId);

 private:
  Scope& SceneScope(std::string_view name) const;
  // The scope of the board that the player plays now.
  Scope& BoardScope() const;
  const BoardCore& Board() const;
  Node& CellNode(int cellId) const;
  std::vector<int> TappableCells() const;
  std::optional<int> Choose(Style style, const std::vector<int>& tappable);

  // Each returns whether there was anything to do.
  bool Move(Style style);
  bool PressAny(std::initializer_list<const char*> paths);
  bool ActInTown();
  bool FollowProfileTutorial();
  bool FollowLeaderboardTutorial();
  bool FollowCardCollectionTutorial();

  Driver& _driver;
  HeadlessHost& _host;
  Random _random{1};
  // Of the board that `_remaining` is for.
  int _generation = -1;
  Solution _remaining;
  int _hammersAfterBuilding = 0;
};

}  // namespace Kelvo::Tools
