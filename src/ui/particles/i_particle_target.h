#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

// A counter or button that flying rewards land on.
struct IParticleTarget {
  virtual ~IParticleTarget() = default;

  // Where they land, on the screen.
  virtual Vec2 GetParticlePosition() const = 0;
  // For each one; a view answers with `HitAnimation::TryPlayAnim`.
  virtual void OnParticleHit() = 0;
  // After the last; a view answers with `HitAnimation::CancelPendingAnim`.
  virtual void CompleteParticleHit() = 0;
};

// The booster bar's buttons and the town's Play button.
using IBoosterParticleAnimationTarget = IParticleTarget;

}  // namespace Kelvo::Lumora::Ui
