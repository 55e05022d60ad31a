#pragma once

#include <string>

namespace Kelvo::Lumora::Profile {

// Remembers the changes to the profile that have not reached the server yet, over the shared persistence.
class IPlayerInfoProvider {
 public:
  virtual ~IPlayerInfoProvider() = default;

  // A whole set-up that was confirmed offline.
  virtual bool HasRegisteredPlayerInfo() const = 0;
  virtual std::string GetRegisteredName() const = 0;
  virtual int GetRegisteredAvatarId() const = 0;
  virtual int GetRegisteredBundleId() const = 0;
  virtual void Save(const std::string& name, int avatarId, int bundleId) = 0;
  virtual void ClearSetupProfileData() = 0;

  // Single changes made in the profile popup.
  virtual void ClearNameChangeData() = 0;
  virtual void ClearAvatarChangeData() = 0;
  virtual bool IsAvatarChanged() const = 0;
  virtual bool IsNameChanged() const = 0;
  virtual void SetNameAndAvatarChangeState(bool nameChanged, bool avatarChanged) = 0;
};

}  // namespace Kelvo::Lumora::Profile
