#pragma once

#include "app/shop/chests/chest_animation_player.h"

namespace Kelvo::Lumora::Devtools {

// Opens test chests of three random rewards, for a developer to look at the opening. The rewards only fly: nobody is
// paid them.
class ChestAnimationDebugger final : public Object {
 public:
  // `pointer` is where the chest starts its flight. Each ends once the opening has begun.
  Task<> Debug_Red_Chest(Vec2 pointer) { return Open(Shop::ChestType::Red, pointer); }
  Task<> Debug_White_Chest(Vec2 pointer) { return Open(Shop::ChestType::White, pointer); }
  Task<> Debug_Gold_Chest(Vec2 pointer) { return Open(Shop::ChestType::Gold, pointer); }
  Task<> Debug_Wood_Chest(Vec2 pointer) { return Open(Shop::ChestType::Wood, pointer); }
  Task<> Open(Shop::ChestType type, Vec2 pointer);

 private:
  Inject<Shop::IChestAnimationPlayer> _chests{this};
};

}  // namespace Kelvo::Lumora::Devtools
