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

  Inject<UndoBoosterController> Undo{this};
  Inject<ShuffleBoosterController> Shuffle{this};
  Inject<MagicWandBoosterController> MagicWand{this};
  Inject<ExtraSlotBoosterController> ExtraSlot{this};
  Inject<TileReturnBoosterController> TileReturn{this};
};

// Adds the boosters and the replay to a board's scope. Its presentation must then also be an
// `ISinglePlayerGameAnimationController`.
void InstallBoosterRules(Scope& scope);

}  // namespace Kelvo::Lumora::Game
