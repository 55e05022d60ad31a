/*
 * Maps a booster type to the controller that carries out its rules, and binds these controllers in
 * a board's scope. Callers index BoosterRules by type and work through the common interface,
 * without knowing the concrete class.
 */
#include "board/boosters/booster_rules.h"

#include "board/boosters/extra_slot_booster_controller.h"
#include "board/boosters/magic_wand_booster_controller.h"
#include "board/boosters/shuffle_booster_controller.h"
#include "board/boosters/tile_return_booster_controller.h"
#include "board/boosters/undo_booster_controller.h"
#include "board/history/game_replay_controller.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Game {

IBoosterController& BoosterRules::operator[](BoosterType type) const {
  switch (type) {
    case BoosterType::Undo:
      return *undo;
    case BoosterType::Shuffle:
      return *shuffle;
    case BoosterType::MagicWand:
      return *magicWand;
    case BoosterType::ExtraSlot:
      return *extraSlot;
    case BoosterType::TileReturn:
      return *tileReturn;
    default:
      // Reached by every value without a case above, so a new booster type needs its own case here
      // as well as a field and a binding.
      throw std::invalid_argument(fmt::format("{0} is not a booster", EnumName(type)));
  }
}

void InstallBoosterRules(Scope& scope) {
  scope.Bind<UndoBoosterController>();
  scope.Bind<ShuffleBoosterController>();
  scope.Bind<MagicWandBoosterController>();
  scope.Bind<ExtraSlotBoosterController>();
  scope.Bind<TileReturnBoosterController>();
  scope.Bind<BoosterRules>().Eager();
  scope.Bind<GameReplayController>();
}

}  // namespace Kelvo::Lumora::Game
