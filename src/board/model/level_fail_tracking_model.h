#pragma once

#include <vector>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

// The numbers of the levels whose failed attempts the server wants to see.
struct LevelFailTrackingModel final : Object {
  std::vector<int> TrackedLevels;

  void Update(std::vector<int> trackedLevels) { TrackedLevels = std::move(trackedLevels); }
};

}  // namespace Kelvo::Lumora::Game
