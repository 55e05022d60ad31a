#pragma once

#include "board/boosters/i_booster_controller.h"
#include "board/model/booster_type.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class ExtraSlotBoosterController;
class MagicWandBoosterController;
class ShuffleBoosterController;
class TileReturnBoosterController;
class UndoBoosterController;

// The five boosters of a board.
struct BoosterRules final : Object {
  // Throws for `None`.
  IBoosterController& operator[](BoosterType type) const;

  Inject<UndoBoosterController> undo{this};
  Inject<ShuffleBoosterController> shuffle{this};
  Inject<MagicWandBoosterController> magicWand{this};
  Inject<ExtraSlotBoosterController> extraSlot{this};
  Inject<TileReturnBoosterController> tileReturn{this};
};

// Adds the boosters and the replay to a board's scope. Its presentation must then also be an
// `ISinglePlayerGameAnimationController`.
void InstallBoosterRules(Scope& scope);

}  // namespace Kelvo::Lumora::Game
