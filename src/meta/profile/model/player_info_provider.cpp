/*
 * Keeps two independent records in the persistence: a whole set-up with its marker, and one flag
 * each for a changed name and a changed avatar. Getters read the storage at each call, so there is
 * no copy to fall out of step. A change of the flags is also passed on to the player model, after
 * the write.
 */
#include "meta/profile/model/player_info_provider.h"

#include "app/player/player_model.h"
#include "meta/profile/model/avatar_model.h"

namespace Kelvo::Lumora::Profile {
namespace {

// These keys name values already saved on devices; under a changed key the old value would no
// longer be found.
constexpr const char* HasRegisteredKey = "HasAvatarAndNameSetRegister";
constexpr const char* NameKey = "RegisteredName";
constexpr const char* AvatarIdKey = "RegisteredAvatarId";
constexpr const char* BundleIdKey = "RegisteredBundleAvatarId";
constexpr const char* NameChangedKey = "IsNameUpdated";
constexpr const char* AvatarChangedKey = "IsAvatarUpdated";

}  // namespace

bool PlayerInfoProvider::HasRegisteredPlayerInfo() const { return _persistence->GetInt(HasRegisteredKey, 0) == 1; }
std::string PlayerInfoProvider::GetRegisteredName() const { return _persistence->GetString(NameKey, ""); }
int PlayerInfoProvider::GetRegisteredAvatarId() const { return _persistence->GetInt(AvatarIdKey, 0); }
// Without a stored value this falls back to bundle 1, while the avatar id falls back to 0.
int PlayerInfoProvider::GetRegisteredBundleId() const {
  return _persistence->GetInt(BundleIdKey, AvatarModel::DefaultBundleId);
}

// There is room for one set-up: a second one overwrites the first, so the latest choice is the one
// that remains.
void PlayerInfoProvider::Save(const std::string& name, int avatarId, int bundleId) {
  _persistence->SetInt(HasRegisteredKey, 1, true);
  _persistence->SetString(NameKey, name, true);
  _persistence->SetInt(AvatarIdKey, avatarId, true);
  _persistence->SetInt(BundleIdKey, bundleId, true);
  _persistence->Persist();
}

// Removes the marker along with the values. The two change flags belong to the other record and
// stay.
void PlayerInfoProvider::ClearSetupProfileData() {
  for (const char* key : {NameKey, AvatarIdKey, BundleIdKey, HasRegisteredKey}) _persistence->Delete(key);
  _persistence->Persist();
}

bool PlayerInfoProvider::IsNameChanged() const { return _persistence->GetInt(NameChangedKey, 0) == 1; }
bool PlayerInfoProvider::IsAvatarChanged() const { return _persistence->GetInt(AvatarChangedKey, 0) == 1; }

// Sets both flags, so passing false withdraws an earlier true. It is stored as 0, which reads the
// same as a missing key.
void PlayerInfoProvider::SetNameAndAvatarChangeState(bool nameChanged, bool avatarChanged) {
  _persistence->SetInt(NameChangedKey, nameChanged, true);
  _persistence->SetInt(AvatarChangedKey, avatarChanged, true);
  _persistence->Persist();
  KeepUnsentChanges();
}

// The avatar's flag is left as it was: with both set, the player model is now told (false, true),
// and a login still keeps the local avatar.
void PlayerInfoProvider::ClearNameChangeData() {
  _persistence->Delete(NameChangedKey);
  KeepUnsentChanges();
}

void PlayerInfoProvider::ClearAvatarChangeData() {
  _persistence->Delete(AvatarChangedKey);
  KeepUnsentChanges();
}

// Reads the flags back from the storage, so it has to run after they are written or deleted.
void PlayerInfoProvider::KeepUnsentChanges() { _player->KeepLocalProfile(IsNameChanged(), IsAvatarChanged()); }

}  // namespace Kelvo::Lumora::Profile
