/*
 * Lets the booster logic drive the bar without knowing its widgets: each button is addressed by
 * its BoosterType, and the calls push state or start animations. Only GetButtonFromType hands
 * something back, and callers must check it for null.
 */
#pragma once

#include "board/model/booster_type.h"
#include "ui/particles/i_particle_target.h"

namespace Kelvo::Lumora::Game {

// The booster bar.
class IBoostersView {
 public:
  virtual ~IBoostersView() = default;

  virtual void PlayButtonUseAnimation(BoosterType type) = 0;
  virtual void PlayCountBadgeShowAnimation(BoosterType type) = 0;
  virtual void SetCountBadgeActive(BoosterType type, bool isActive) = 0;
  // Locked and disabled are separate states, each with its own call.
  virtual void UpdateUnlockStates(BoosterType type, bool isUnlocked) = 0;
  virtual void UpdateDisableState(BoosterType type, bool disabled) = 0;
  virtual void UpdateUnderOverlayState(BoosterType type, bool isUnder, float duration) = 0;
  virtual void UpdateUnderOverlayStateAll(bool isUnder, float duration) = 0;

  // The bubbles over the buttons.
  virtual void ShowUnlockAtText(BoosterType type, int unlockLevel) = 0;
  virtual void ShowDisableText(BoosterType type) = 0;
  // Takes no type, so a single button's bubble cannot be cancelled alone.
  virtual void CancelTextNotifications() = 0;

  // Null for a type without a button.
  virtual Ui::IBoosterParticleAnimationTarget* GetButtonFromType(BoosterType type) = 0;
};

}  // namespace Kelvo::Lumora::Game
