#pragma once

#include <optional>

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// An icon with a first phase plays it for this long; the others wait for both times before they count.
struct IconAnimationDurationData {
  float phase1Duration = 0;
  float phase1DelayAfter = 0;
};

// An event icon that counts up points after a won level.
class IIconScoreAnimationController {
 public:
  virtual ~IIconScoreAnimationController() = default;

  // Whether it has points to show now.
  virtual bool IsAvailableForScoreAnimationCalculation() = 0;
  virtual bool HasPhase1ScoreAnimation() = 0;
  virtual void SetScoreAnimationDurations(IconAnimationDurationData durations) = 0;
  // Ends with the running score animation.
  virtual Task<> GetAnimationAwaiter() = 0;
};

// The usual base of an icon that counts in one phase: it keeps the manager's durations, and its running animation
// is the one between `BeginScoreAnimation` and `EndScoreAnimation`.
class IconScoreAnimation : public IIconScoreAnimationController {
 public:
  bool HasPhase1ScoreAnimation() override { return false; }
  void SetScoreAnimationDurations(IconAnimationDurationData durations) override { _durations = durations; }
  Task<> GetAnimationAwaiter() override { return _animation ? _animation->GetTask() : Task<>(); }

 protected:
  const IconAnimationDurationData& Durations() const { return _durations; }
  void BeginScoreAnimation() { _animation.emplace(); }
  void EndScoreAnimation() {
    if (_animation) _animation->Resolve();
  }

 private:
  IconAnimationDurationData _durations;
  std::optional<Completion<>> _animation;
};

// Makes the event icons count their points together.
class IIconScoreAnimationManager {
 public:
  virtual ~IIconScoreAnimationManager() = default;

  // Each icon's controller calls this as it initialises.
  virtual void Register(Weak<IIconScoreAnimationController> controller) = 0;
  virtual void CalculateDurations() = 0;
  // Waits for the animations that are running now.
  virtual Task<> AwaitIconAnimations() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
