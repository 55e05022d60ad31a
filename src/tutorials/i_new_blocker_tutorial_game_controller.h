#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"

namespace Kelvo::Lumora::Tutorials {

// The run of practice levels before a level with blockers that the player has not met. Of the scene "Game".
class INewBlockerTutorialGameController {
 public:
  virtual ~INewBlockerTutorialGameController() = default;

  virtual bool IsFlowActive() const = 0;
  // From the win of the run's last level until the next check for new blockers.
  virtual bool IsCompleted() const = 0;
  virtual std::string GetNextLevelId() const = 0;
  // Starts a run if the level just built needs one. True if a practice level is to be loaded in its place.
  virtual bool CheckNextLevelForNewBlockers() = 0;
  // After a win. The run's last win pays its reward.
  virtual void UpdateToNextTutorialLevel() = 0;
  virtual void CompleteTutorials(const std::vector<Game::BlockerType>& blockers) = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
