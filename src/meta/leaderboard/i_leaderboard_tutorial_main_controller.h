#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Leaderboard {

// Decides when the stars leaderboard is introduced.
class ILeaderboardTutorialMainController {
 public:
  virtual ~ILeaderboardTutorialMainController() = default;

  virtual void OnLevelCompleted() = 0;
  // Pauses the events hub and the shop's catalogue, and runs the tutorial.
  virtual Task<> StartTutorial() = 0;
};

}  // namespace Kelvo::Lumora::Leaderboard
