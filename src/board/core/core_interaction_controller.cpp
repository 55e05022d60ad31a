/*
 * Keeps the set of reasons why the player may not act, and blocks the game's input listener while
 * that set is not empty.
 */
#include "board/core/core_interaction_controller.h"

#include "board/core/game_input.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

void CoreInteractionController::AddBlocker(GameInteractionBlocker blocker) {
  // Tested before the insert, so only the first reason switches input off.
  if (_blockers.empty()) SetInteraction(false);
  _blockers.insert(blocker);
  Log("AddBlocker", blocker);
}

void CoreInteractionController::RemoveBlocker(GameInteractionBlocker blocker) {
  // Reasons are not counted: one added twice is gone after one removal. Input returns only when no
  // other reason remains.
  _blockers.erase(blocker);
  if (_blockers.empty()) SetInteraction(true);
  Log("RemoveBlocker", blocker);
}

void CoreInteractionController::SetInteraction(bool isInteractable) {
  _inputListener->BlockInputLayer(!isInteractable);
}

void CoreInteractionController::Log(std::string_view operation, GameInteractionBlocker blocker) const {
  std::vector<std::string> names;
  for (const GameInteractionBlocker present : _blockers) names.emplace_back(EnumName(present));
  KelvoLogger::Info("[CoreInteractionController][{0}] blocker: {1} => [{2}]", operation, EnumName(blocker),
                    fmt::to_string(fmt::join(names, ",")));
}

}  // namespace Kelvo::Lumora::Game
