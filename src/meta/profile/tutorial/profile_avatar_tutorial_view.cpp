/*
 * Carries out what the tutorial's steps ask for on the canvas, tooltips, arrows and blocker of one
 * template, mostly by passing the call on. Its own logic is the wait for a continue button, which
 * a tap or a cancel ends.
 */
#include "meta/profile/tutorial/profile_avatar_tutorial_view.h"

#include "engine/scene/templates.h"
#include "tutorials/views/tutorial_tooltip.h"

namespace Kelvo::Lumora::Profile {
namespace {

// Nothing else here refers to this constant; constructing it is what registers the view.
const ViewRegistration<ProfileAvatarTutorialView> Registration;

// Over the side menu, whose profile button is lifted above it, and over the popups.
constexpr int OverMenuLayer = 720;
constexpr int OverPopupLayer = 1400;

}  // namespace

void ProfileAvatarTutorialView::OnAwake() {
  // Both buttons resolve the same completion, as one explaining tooltip waits at a time. A tap
  // while nobody waits finds the optional empty and is dropped.
  for (Button* button : {_detailsContinue.Get(), _browseContinue.Get()}) {
    button->Clicked.Subscribe(this, [this] {
      if (_continueButtonClickAwaiter) _continueButtonClickAwaiter->Resolve();
    });
  }
}

void ProfileAvatarTutorialView::SetOverPopup(bool overPopup) {
  // The first step asks for the menu's layer, the second for the popups', where the view then
  // stays.
  _tutorialCanvas->GetNode().SetLayer(overPopup ? OverPopupLayer : OverMenuLayer);
}

void ProfileAvatarTutorialView::OnTutorialCanceled() {
  // Releases a step that waits in `WaitForContinueButtonClick`. The blocker goes too, since a
  // cancel can come while all taps are blocked.
  _tutorialCanceledTCS.Resolve();
  DisableInteractionBlocker();
}

void ProfileAvatarTutorialView::EnableInteractionBlocker(Tutorials::InteractionBlockerTypes blockerType) {
  _interactionBlocker->SetInteractionBlockerTo(blockerType);
}

void ProfileAvatarTutorialView::DisableInteractionBlocker() { _interactionBlocker->Disable(); }
Task<> ProfileAvatarTutorialView::ShowOverlay() { return _tutorialCanvas->ShowOverlay(); }
Task<> ProfileAvatarTutorialView::HideOverlay() { return _tutorialCanvas->HideOverlay(); }
Task<> ProfileAvatarTutorialView::ShowProfileButtonTooltip() { return _profileButtonTooltip->Show(); }
Task<> ProfileAvatarTutorialView::HideProfileButtonTooltip() { return _profileButtonTooltip->Hide(); }
Task<> ProfileAvatarTutorialView::ShowAddMoreButtonTooltip() { return _addMoreButtonTooltip->Show(); }
Task<> ProfileAvatarTutorialView::HideAddMoreButtonTooltip() { return _addMoreButtonTooltip->Hide(); }
void ProfileAvatarTutorialView::ShowProfileButtonArrow() { _profileButtonArrow->Play(); }
void ProfileAvatarTutorialView::HideProfileButtonArrow() { _profileButtonArrow->Stop(); }
void ProfileAvatarTutorialView::ShowAddMoreButtonArrow() { _addMoreButtonArrow->Play(); }
void ProfileAvatarTutorialView::HideAddMoreButtonArrow() { _addMoreButtonArrow->Stop(); }
Task<> ProfileAvatarTutorialView::ShowProfileDetailsTooltip() { return _profileDetailsTooltip->Show(); }
Task<> ProfileAvatarTutorialView::HideProfileDetailsTooltip() { return _profileDetailsTooltip->Hide(); }
Task<> ProfileAvatarTutorialView::ShowBrowseAvatarsTooltip() { return _browseAvatarSetsTooltip->Show(); }
Task<> ProfileAvatarTutorialView::HideBrowseAvatarsTooltip() { return _browseAvatarSetsTooltip->Hide(); }

Task<> ProfileAvatarTutorialView::WaitForContinueButtonClick() {
  // The local copy keeps the awaited state.
  const Completion<> clicked = _continueButtonClickAwaiter.emplace();
  // The caller is not told which of the two came first.
  co_await WhenAny(clicked.GetTask(), _tutorialCanceledTCS.GetTask());
  // Emptied so that a second tap, while the tooltip hides, does nothing.
  _continueButtonClickAwaiter.reset();
}

}  // namespace Kelvo::Lumora::Profile
