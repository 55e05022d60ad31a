#pragma once

#include <string>

#include "engine/core.h"

namespace Kelvo::Lumora::Cards {

// Leaves the town for the scene "Leaderboard", "CardCollection" or "Journey".
class IOpenSceneTask {
 public:
  virtual ~IOpenSceneTask() = default;

  virtual Task<bool> ExecuteOpenScene(std::string sceneName) = 0;
};

}  // namespace Kelvo::Lumora::Cards
