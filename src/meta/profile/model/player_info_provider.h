#pragma once

#include <string>

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Profile {

// Remembers the changes to the profile that have not reached the server yet.
class PlayerInfoProvider final : public Object {
 public:
  // A whole set-up that was confirmed offline.
  bool HasRegisteredPlayerInfo() const;
  std::string GetRegisteredName() const;
  int GetRegisteredAvatarId() const;
  int GetRegisteredBundleId() const;
  void Save(const std::string& name, int avatarId, int bundleId);
  void ClearSetupProfileData();

  // Single changes made in the profile popup.
  bool IsNameChanged() const;
  bool IsAvatarChanged() const;
  void SetNameAndAvatarChangeState(bool nameChanged, bool avatarChanged);
  void ClearNameChangeData();
  void ClearAvatarChangeData();
  // Tells the player model which of its name and avatar a login must keep, as the flags say. Each change of the flags
  // does this too.
  void KeepUnsentChanges();

 private:
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Profile
