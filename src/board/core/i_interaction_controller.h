#pragma once

#include <set>

namespace Kelvo::Lumora::Game {

enum class GameInteractionBlocker { Level, Popup, Tutorial, Booster, TutorialTile };

// The reasons for which a board takes no input. It takes input exactly while there is none.
class IInteractionController {
 public:
  virtual ~IInteractionController() = default;

  virtual void AddBlocker(GameInteractionBlocker blocker) = 0;
  virtual void RemoveBlocker(GameInteractionBlocker blocker) = 0;
  virtual std::set<GameInteractionBlocker> GetBlockers() const = 0;
};

}  // namespace Kelvo::Lumora::Game
