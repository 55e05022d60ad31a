/*
 * Declares the one view that all steps of the profile tutorial drive through
 * `IProfileAvatarTutorialView`. Its parts are found by name in the template, and two completions
 * carry taps and cancellation to the waiting step. `Reset` has to come before each new run,
 * because a cancellation otherwise stays in force.
 */
#pragma once

#include <optional>

#include "engine/view.h"
#include "meta/profile/i_profile_avatar_tutorial_view.h"
#include "tutorials/views/tutorial_canvas.h"

namespace Kelvo::Lumora::Tutorials {
class TutorialArrowPointer;
class TutorialTooltip;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Profile {

// The profile tutorial's overlay, bubbles, arrows and blocker, over the main scene. Its template is
// "ProfileAvatarTutorials".
class ProfileAvatarTutorialView final : public Component, public IProfileAvatarTutorialView {
 public:
  // For a new run of the tutorial, after one was cancelled.
  void Reset() { _tutorialCanceledTCS = {}; }
  void SetOverPopup(bool overPopup) override;
  void OnTutorialCanceled() override;
  void EnableInteractionBlocker(Tutorials::InteractionBlockerTypes blockerType) override;
  void DisableInteractionBlocker() override;
  Task<> ShowOverlay() override;
  Task<> HideOverlay() override;
  Task<> ShowProfileButtonTooltip() override;
  Task<> HideProfileButtonTooltip() override;
  Task<> ShowAddMoreButtonTooltip() override;
  Task<> HideAddMoreButtonTooltip() override;
  void ShowProfileButtonArrow() override;
  void HideProfileButtonArrow() override;
  void ShowAddMoreButtonArrow() override;
  void HideAddMoreButtonArrow() override;
  Task<> ShowProfileDetailsTooltip() override;
  Task<> HideProfileDetailsTooltip() override;
  Task<> WaitForContinueButtonClick() override;
  Task<> ShowBrowseAvatarsTooltip() override;
  Task<> HideBrowseAvatarsTooltip() override;

 private:
  void OnAwake() override;

  // The strings are paths in the template, so a node renamed there must be renamed here as well.
  Child<Tutorials::TutorialCanvas> _tutorialCanvas{this, "TutorialCanvas"};
  Child<Tutorials::TutorialTooltip> _profileButtonTooltip{this, "ProfileButtonTooltip"};
  Child<Tutorials::TutorialTooltip> _addMoreButtonTooltip{this, "AddMoreTooltip"};
  Child<Tutorials::TutorialTooltip> _profileDetailsTooltip{this, "DetailsTooltip"};
  Child<Tutorials::TutorialTooltip> _browseAvatarSetsTooltip{this, "BrowseTooltip"};
  // Each continue button lies inside its tooltip's node, hence the two-part path.
  Child<Button> _detailsContinue{this, "DetailsTooltip/Continue"};
  Child<Button> _browseContinue{this, "BrowseTooltip/Continue"};
  Child<Tutorials::TutorialArrowPointer> _profileButtonArrow{this, "ProfileButtonArrow"};
  Child<Tutorials::TutorialArrowPointer> _addMoreButtonArrow{this, "AddMoreArrow"};
  Child<Tutorials::InteractionBlocker> _interactionBlocker{this, "InteractionBlocker"};
  // Holds a value only while `WaitForContinueButtonClick` waits, which is how the buttons' handler
  // tells a tap that counts from one that does not.
  std::optional<Completion<>> _continueButtonClickAwaiter;
  // Once resolved it stays so, and `Reset` replaces it with a fresh one.
  Completion<> _tutorialCanceledTCS;
};

}  // namespace Kelvo::Lumora::Profile
