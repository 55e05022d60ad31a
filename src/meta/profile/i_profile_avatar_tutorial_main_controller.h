#pragma once

namespace Kelvo::Lumora::Profile {

// Decides when the profile and its avatars are introduced.
class IProfileAvatarTutorialMainController {
 public:
  virtual ~IProfileAvatarTutorialMainController() = default;

  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::Profile
