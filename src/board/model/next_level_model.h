#pragma once

#include "board/format/level_description.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

// The level that a board has loaded and builds next. Each board has its own.
struct NextLevelModel final : Object {
  std::optional<LevelDescription> Level;
  // The name it was loaded by.
  std::string LevelId;
};

}  // namespace Kelvo::Lumora::Game
