#pragma once

#include "meta/main_scene/i_main_menu_item.h"

namespace Kelvo::Lumora::Profile {

// The popup in which a player first chooses a name and an avatar.
class IPlayerSetupProfileController : public MainScene::IMainMenuItem {
 public:
  virtual Task<> TryShow(bool showInternal, bool skipFreshUserCheck, std::function<void()> onShown) = 0;
  virtual bool ShouldShowPopup() const = 0;
};

}  // namespace Kelvo::Lumora::Profile
