#pragma once

#include <optional>

#include "engine/view.h"
#include "tutorials/views/tutorial_canvas.h"

namespace Kelvo::Lumora::Tutorials {
class TutorialArrowPointer;
class TutorialTooltip;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Profile {

// The profile tutorial's overlay, bubbles, arrows and blocker, over the main scene. Its template is
// "ProfileAvatarTutorials".
class ProfileAvatarTutorialView final : public Component {
 public:
  // For a new run of the tutorial, after one was cancelled.
  void Reset() { _tutorialCanceledTCS = {}; }
  // The overlay dims the side menu, or the profile popup over it.
  void SetOverPopup(bool overPopup);
  // Ends a wait for a continue button and lifts the blocker.
  void OnTutorialCanceled();
  void EnableInteractionBlocker(Tutorials::InteractionBlockerTypes blockerType);
  void DisableInteractionBlocker();
  Task<> ShowOverlay();
  Task<> HideOverlay();
  Task<> ShowProfileButtonTooltip();
  Task<> HideProfileButtonTooltip();
  Task<> ShowAddMoreButtonTooltip();
  Task<> HideAddMoreButtonTooltip();
  void ShowProfileButtonArrow();
  void HideProfileButtonArrow();
  void ShowAddMoreButtonArrow();
  void HideAddMoreButtonArrow();
  Task<> ShowProfileDetailsTooltip();
  Task<> HideProfileDetailsTooltip();
  // Either bubble's continue button, or a cancel.
  Task<> WaitForContinueButtonClick();
  Task<> ShowBrowseAvatarsTooltip();
  Task<> HideBrowseAvatarsTooltip();

 private:
  void OnAwake() override;

  Child<Tutorials::TutorialCanvas> _tutorialCanvas{this, "TutorialCanvas"};
  Child<Tutorials::TutorialTooltip> _profileButtonTooltip{this, "ProfileButtonTooltip"};
  Child<Tutorials::TutorialTooltip> _addMoreButtonTooltip{this, "AddMoreTooltip"};
  Child<Tutorials::TutorialTooltip> _profileDetailsTooltip{this, "DetailsTooltip"};
  Child<Tutorials::TutorialTooltip> _browseAvatarSetsTooltip{this, "BrowseTooltip"};
  Child<Button> _detailsContinue{this, "DetailsTooltip/Continue"};
  Child<Button> _browseContinue{this, "BrowseTooltip/Continue"};
  Child<Tutorials::TutorialArrowPointer> _profileButtonArrow{this, "ProfileButtonArrow"};
  Child<Tutorials::TutorialArrowPointer> _addMoreButtonArrow{this, "AddMoreArrow"};
  Child<Tutorials::InteractionBlocker> _interactionBlocker{this, "InteractionBlocker"};
  std::optional<Completion<>> _continueButtonClickAwaiter;
  Completion<> _tutorialCanceledTCS;
};

}  // namespace Kelvo::Lumora::Profile
