#pragma once

#include <string>

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/profile/i_player_info_provider.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Profile {

// Remembers the changes to the profile that have not reached the server yet.
class PlayerInfoProvider final : public Object, public IPlayerInfoProvider {
 public:
  bool HasRegisteredPlayerInfo() const override;
  std::string GetRegisteredName() const override;
  int GetRegisteredAvatarId() const override;
  int GetRegisteredBundleId() const override;
  void Save(const std::string& name, int avatarId, int bundleId) override;
  void ClearSetupProfileData() override;

  bool IsNameChanged() const override;
  bool IsAvatarChanged() const override;
  void SetNameAndAvatarChangeState(bool nameChanged, bool avatarChanged) override;
  void ClearNameChangeData() override;
  void ClearAvatarChangeData() override;
  // Tells the player model which of its name and avatar a login must keep, as the flags say. Each change of the flags
  // does this too.
  void KeepUnsentChanges();

 private:
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Profile
