/*
 * Declares the manager that holds the event icons' controllers and keeps their score animations in
 * step.
 */
#pragma once

#include <vector>

#include "meta/main_scene/i_icon_score_animation_manager.h"

namespace Kelvo::Lumora::MainScene {

class IconScoreAnimationManager final : public Object, public IIconScoreAnimationManager {
 public:
  void Register(Weak<IIconScoreAnimationController> controller) override { _controllers.push_back(controller); }
  void CalculateDurations() override;
  Task<> AwaitIconAnimations() override;

 private:
  // Entries are never erased, so each use first checks that the controller still exists.
  std::vector<Weak<IIconScoreAnimationController>> _controllers;
  bool _isTherePhase1Animation = false;
};

}  // namespace Kelvo::Lumora::MainScene
