/*
 * Lets the player pick a name and an avatar, then hands both to the delegate. SetData fills and
 * shuffles the avatar list, shows its first entry and sets the buttons; the arrows then move an
 * index through that list, and each picture arrives by callback from the provider. A change of the
 * text measures the name again to switch the save button. Saving locks the field and the button
 * and shows the loading circle, and NameChangeFailed undoes that for another try.
 */
#include "meta/profile/view/player_setup_profile_popup.h"

#include "engine/runtime/random.h"
#include "engine/scene/templates.h"
#include "engine/widgets/text_field.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/cost_button.h"
#include "meta/profile/view/input_name_view.h"
#include "ui/controls/pointer_scale_animation.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Profile {
namespace {

const ViewRegistration<PlayerSetupProfilePopup> Registration;

// A name of three units or more may be saved.
constexpr int ShortestSavedName = 3;

}  // namespace

void PlayerSetupProfilePopup::OnAwake() {
  OnTap(*_closeButton, [this] {
    Closed.Raise();
    Dismiss().RunSilent();
  });
  OnTap(*_saveButton, [this] { OnSaveButtonClicked(); });
  _nextAvatarButton->Clicked().Subscribe(this, [this] {
    if (TakesInput()) ChangeAvatar(true);
  });
  _prevAvatarButton->Clicked().Subscribe(this, [this] {
    if (TakesInput()) ChangeAvatar(false);
  });
}

void PlayerSetupProfilePopup::SetData(const Ui::IPopupData& data) {
  const auto& setup = dynamic_cast<const PlayerSetupProfileData&>(data);
  _avatarProvider = setup.avatarProvider;
  _pictureUrl = setup.pictureUrl;
  _totalAvatar = static_cast<int>(setup.defaultAvatarBundle.avatars.size());
  _shuffledAvatarIndexes.clear();
  for (const AvatarData& avatar : setup.defaultAvatarBundle.avatars) {
    _shuffledAvatarIndexes.push_back({avatar.id, setup.defaultAvatarBundle.id});
  }
  // Only the order is random: each entry keeps its avatar and bundle ids together, so saving needs
  // no way back to the bundle's own order.
  GetRandom().Shuffle(_shuffledAvatarIndexes);
  _currentAvatarIndex = 0;
  if (_totalAvatar > 0) ShowAvatar(0);
  // The arrows keep the index inside the bundle from the start.
  _prevAvatarButton->SetInteractable(false);
  // A single avatar leaves both arrows off; with two or more only the way forward opens, as the
  // index starts at 0.
  _nextAvatarButton->SetInteractable(_totalAvatar > 1);

  _inputNameView->SetText(setup.playerName);
  UpdateSaveButton();
  if (setup.playerName.empty()) _inputNameView->ActivateInputField();
}

void PlayerSetupProfilePopup::OnEnableInteraction() {
  _inputNameView->OnEnableInteraction();
  // Selecting the field stores the name and empties it, and ending the edit with nothing typed
  // puts the name back. With "Player7" in the field, a tap caches it and shows an empty field, and
  // leaving at once restores "Player7".
  _inputNameView->OnSelectEvent.Subscribe(this, [this](const std::string& text) {
    _cachedName = text;
    _inputNameView->SetText("");
  });
  _inputNameView->OnEditEndEvent.Subscribe(this, [this](const std::string& text) {
    if (text.empty()) _inputNameView->SetText(_cachedName);
  });
  _inputNameView->OnTextChangedEvent.Subscribe(this, &PlayerSetupProfilePopup::UpdateSaveButton);
}

void PlayerSetupProfilePopup::OnDisableInteraction() {
  _inputNameView->OnDisableInteraction();
  _inputNameView->OnSelectEvent.Unsubscribe(this);
  _inputNameView->OnEditEndEvent.Unsubscribe(this);
  _inputNameView->OnTextChangedEvent.Unsubscribe(this);
}

void PlayerSetupProfilePopup::UpdateSaveButton() {
  SetSaveEnabled(PlayerNameValidator::Length(_inputNameView->Text()) >= ShortestSavedName);
}

void PlayerSetupProfilePopup::SetSaveEnabled(bool enabled) {
  _saveButton->SetInteractable(enabled);
  _saveButtonAnimation->SetEnabled(enabled);
}

void PlayerSetupProfilePopup::ChangeAvatar(bool next) {
  // A step asked for while a picture is on its way is dropped, so that the arrows cannot start a
  // second request over the first.
  if (_avatarChanging || _totalAvatar == 0) return;
  // With three avatars, next from index 1 gives 2 and turns the next arrow off; a further next
  // would be clamped from 3 back to 2.
  _currentAvatarIndex = std::clamp(_currentAvatarIndex + (next ? 1 : -1), 0, _totalAvatar - 1);
  _nextAvatarButton->SetInteractable(_currentAvatarIndex < _totalAvatar - 1);
  _prevAvatarButton->SetInteractable(_currentAvatarIndex > 0);
  ShowAvatar(_currentAvatarIndex);
}

void PlayerSetupProfilePopup::ShowAvatar(int index) {
  if (!_avatarProvider) return;
  _avatarChanging = true;
  const PlayerSetupData& entry = _shuffledAvatarIndexes.at(index);
  // The callback holds the popup weakly, as the picture may come after the popup has gone. An
  // empty sprite leaves the old picture up but still clears the flag, or the arrows would stay
  // blocked.
  _avatarProvider->GetProfilePic({entry.avatarId, entry.bundleId, _pictureUrl}, [view = Weak(this)](Sprite sprite) {
    if (!view) return;
    if (sprite) view->_currentAvatarImage->SetSprite(std::move(sprite));
    view->_avatarChanging = false;
  });
}

void PlayerSetupProfilePopup::OnSaveButtonClicked() {
  KelvoLogger::Info("ChangeName Popup OnConfirmClicked");
  // Without an avatar there is no entry to send, and at() below would throw.
  if (!_delegate || _shuffledAvatarIndexes.empty()) return;
  const std::string name = _inputNameView->Text();
  // The name that the player already has needs no check.
  if (name != _delegate->GetFullName() && !_inputNameView->IsNameValid()) return;
  _inputNameView->SetInteractable(false);
  SetSaveEnabled(false);
  SetLoadingVisibility(true);
  const PlayerSetupData& chosen = _shuffledAvatarIndexes.at(_currentAvatarIndex);
  _delegate->TryConfirm(name, chosen.avatarId, chosen.bundleId);
}

// The name stays for another try: focusing the field empties it as it does for the player's own tap.
void PlayerSetupProfilePopup::NameChangeFailed() {
  const std::string name = _inputNameView->Text();
  SetLoadingVisibility(false);
  _inputNameView->SetInteractable(true);
  _inputNameView->ActivateInputField();
  _inputNameView->SetText(name);
  SetSaveEnabled(true);
  _inputNameView->ShowSaveFailedTooltip();
}

void PlayerSetupProfilePopup::SetLoadingVisibility(bool isVisible) {
  if (_loadingView) _loadingView->SetVisibility(isVisible);
}

}  // namespace Kelvo::Lumora::Profile
