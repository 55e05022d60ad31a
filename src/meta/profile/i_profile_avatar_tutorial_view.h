#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Tutorials {
enum class InteractionBlockerTypes;
}

namespace Kelvo::Lumora::Profile {

// The profile tutorial's overlay, bubbles, arrows and blocker. The shows and hides of the overlay and the bubbles end
// when their animations end; the arrows and the blocker act at once.
class IProfileAvatarTutorialView {
 public:
  virtual ~IProfileAvatarTutorialView() = default;

  // Ends a wait for a continue button and lifts the blocker.
  virtual void OnTutorialCanceled() = 0;
  virtual void EnableInteractionBlocker(Tutorials::InteractionBlockerTypes blockerType) = 0;
  virtual void DisableInteractionBlocker() = 0;
  virtual Task<> ShowOverlay() = 0;
  virtual Task<> HideOverlay() = 0;
  virtual Task<> ShowProfileButtonTooltip() = 0;
  virtual Task<> HideProfileButtonTooltip() = 0;
  virtual Task<> ShowAddMoreButtonTooltip() = 0;
  virtual Task<> HideAddMoreButtonTooltip() = 0;
  virtual void ShowProfileButtonArrow() = 0;
  virtual void HideProfileButtonArrow() = 0;
  virtual void ShowAddMoreButtonArrow() = 0;
  virtual void HideAddMoreButtonArrow() = 0;
  virtual Task<> ShowProfileDetailsTooltip() = 0;
  virtual Task<> HideProfileDetailsTooltip() = 0;
  // Either bubble's continue button, or a cancel.
  virtual Task<> WaitForContinueButtonClick() = 0;
  virtual Task<> ShowBrowseAvatarsTooltip() = 0;
  virtual Task<> HideBrowseAvatarsTooltip() = 0;
  // The overlay dims the side menu, or the profile popup over it.
  virtual void SetOverPopup(bool overPopup) = 0;
};

}  // namespace Kelvo::Lumora::Profile
