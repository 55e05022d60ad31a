#pragma once

#include <vector>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

// The numbers of the levels whose failed attempts the server wants to see.
struct LevelFailTrackingModel final : Object {
  std::vector<int> trackedLevels;

  void Update(std::vector<int> levels) { trackedLevels = std::move(levels); }
};

}  // namespace Kelvo::Lumora::Game
