#pragma once

#include "meta/town/i_town_controller.h"

namespace Kelvo::Lumora::Town {

// A town controller that does nothing and settles at once; a test overrides what it wants to watch.
struct QuietTownController : ITownController {
  Task<bool> Init() override { return Completed(true); }
  void UpdateModelToNextTown() override {}
  void TownUpgradeWithoutAnimation() override {}
  Task<> TownUpgradeWithoutAnimationAndLoading() override { return {}; }
  Task<> ShowGameTutorialLevel() override { return {}; }
  void TryToOpenLevel() override {}
  void EnqueuePlayNextLevel() override {}
  Task<> WarmUpTownReturnAnimations() override { return {}; }
  void OnReturnToTownScene() override {}
  Task<> ShowBottomContainer() override { return {}; }
  Task<> HideBottomContainer() override { return {}; }
  bool BuildViewActive() const override { return false; }
  void SetBuildViewActive(bool) override {}
  void HideBuildView() override {}
  Task<> LeaveBuildView() override { return {}; }
  void SetInteraction(bool) override {}
};

}  // namespace Kelvo::Lumora::Town
