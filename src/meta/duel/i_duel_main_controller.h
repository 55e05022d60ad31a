#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Duel {

// The match on the duel scene, as the entry drives it.
class IDuelSceneController {
 public:
  virtual ~IDuelSceneController() = default;
  // Builds both boards from the match's level, hidden and without input.
  virtual Task<> GenerateLevel() = 0;
  // Takes the entry cost, counts down and starts play; ends when play has begun.
  virtual Task<> OnMatchStart() = 0;
};

// The duel's long-lived controller in the main scene: the icon, the entry popup, and the entry of a match.
class IDuelMainController {
 public:
  virtual ~IDuelMainController() = default;
  // Among the session-start popups.
  virtual Task<> TryShowFirstTime() = 0;
  // The duel scene registers its controller while it is up, and null when it closes.
  virtual void RegisterSceneController(Weak<IDuelSceneController> sceneController) = 0;
};

}  // namespace Kelvo::Lumora::Duel
