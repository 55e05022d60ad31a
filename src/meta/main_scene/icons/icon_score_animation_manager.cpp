/*
 * Asks the registered icons whether one of them will play a first phase, and hands all of them the
 * same durations, so that the rest can wait for it.
 */
#include "meta/main_scene/icons/icon_score_animation_manager.h"

namespace Kelvo::Lumora::MainScene {

namespace {

// An icon without a first phase waits 0.6 + 0.3 = 0.9 before it counts.
constexpr IconAnimationDurationData WithPhase1{.phase1Duration = 0.6f, .phase1DelayAfter = 0.3f};

}  // namespace

void IconScoreAnimationManager::CalculateDurations() {
  const bool hasPhase1 = std::ranges::any_of(_controllers, [](const auto& controller) {
    return controller && controller->IsAvailableForScoreAnimationCalculation() && controller->HasPhase1ScoreAnimation();
  });
  // `exchange` stores the new answer and returns the old one; the icons are told only when it
  // changes.
  if (std::exchange(_isTherePhase1Animation, hasPhase1) == hasPhase1) return;
  for (const auto& controller : _controllers) {
    if (controller) controller->SetScoreAnimationDurations(hasPhase1 ? WithPhase1 : IconAnimationDurationData{});
  }
}

Task<> IconScoreAnimationManager::AwaitIconAnimations() {
  std::vector<Task<>> animations;
  for (const auto& controller : _controllers) {
    if (controller) animations.push_back(controller->GetAnimationAwaiter());
  }
  return WhenAll(std::move(animations));
}

}  // namespace Kelvo::Lumora::MainScene
