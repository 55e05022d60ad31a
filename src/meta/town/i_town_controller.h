#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Town {

// The home screen, as start-up, the level flow and the tutorials drive it.
class ITownController {
 public:
  virtual ~ITownController() = default;

  // Loads and shows the current town; false if it could not be loaded.
  virtual Task<bool> Init() = 0;

  // Moving on from a completed town.
  virtual void UpdateModelToNextTown() = 0;
  virtual void TownUpgradeWithoutAnimation() = 0;
  virtual Task<> TownUpgradeWithoutAnimationAndLoading() = 0;

  virtual Task<> ShowGameTutorialLevel() = 0;
  virtual void TryToOpenLevel() = 0;
  virtual void EnqueuePlayNextLevel() = 0;
  virtual Task<> WarmUpTownReturnAnimations() = 0;
  virtual void OnReturnToTownScene() = 0;

  virtual Task<> ShowBottomContainer() = 0;
  virtual Task<> HideBottomContainer() = 0;
  virtual bool BuildViewActive() const = 0;
  virtual void SetBuildViewActive(bool isActive) = 0;
  virtual void HideBuildView() = 0;
  // As the back button does: the header, the icons and the queue return to the town too.
  virtual Task<> LeaveBuildView() = 0;
  virtual void SetInteraction(bool isInteractable) = 0;
};

}  // namespace Kelvo::Lumora::Town
