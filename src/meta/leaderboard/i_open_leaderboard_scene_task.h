#pragma once

#include "engine/core.h"
#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Leaderboard {

// Leaves the town for the stars leaderboard's scene, from the footer's button or the stars popup.
class IOpenLeaderboardSceneTask {
 public:
  virtual ~IOpenLeaderboardSceneTask() = default;

  // False when the scene could not be opened; the town is then as it was.
  virtual Task<bool> Execute() = 0;

  // Once the scene is open, for the tutorial.
  Event<> OnLeaderboardSceneOpened;
};

}  // namespace Kelvo::Lumora::Leaderboard
