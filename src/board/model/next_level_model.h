#pragma once

#include "board/format/level_description.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

// The level that a board has loaded and builds next. Each board has its own.
struct NextLevelModel final : Object {
  std::optional<LevelDescription> level;
  // The name it was loaded by.
  std::string levelId;
};

}  // namespace Kelvo::Lumora::Game
