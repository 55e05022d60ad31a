#pragma once

#include "meta/main_scene/i_main_menu_item.h"

namespace Kelvo::Lumora::Profile {

// The popup in which a player changes their name and avatar.
class IPlayerProfilePopupController : public MainScene::IMainMenuItem {};

}  // namespace Kelvo::Lumora::Profile
