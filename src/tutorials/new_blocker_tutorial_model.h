#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Tutorials {

// The practice levels that come before the first level with a new blocker.
struct NewBlockerTutorialRun {
  bool IsFlowActive() const { return currentLevel < totalLevels; }
  // From the win of the last practice level until the next level is loaded.
  bool IsCompleted() const { return totalLevels > 0 && currentLevel == totalLevels; }
  bool IsTutorialLevel() const { return IsFlowActive() || IsCompleted(); }

  // How many have been won, which is also the index of the next.
  int currentLevel = 0;
  int totalLevels = 0;
  int rewardCoins = 0;
  std::vector<Game::BlockerType> newBlockerTypes;
  std::vector<std::string> tutorialLevelIds;
};

struct NewBlockerTutorialModel final : Object, NewBlockerTutorialRun {
  void Set(NewBlockerTutorialRun run) { static_cast<NewBlockerTutorialRun&>(*this) = std::move(run); }
};

}  // namespace Kelvo::Lumora::Tutorials
