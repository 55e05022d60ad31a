/*
 * Scans the whole level on a move and adds a stage to live ice that is not covered, until
 * amountToBreak is reached.
 */
#include "board/blockers/ice_blocker_controller.h"

namespace Kelvo::Lumora::Game {

bool IceBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  const auto& ice = static_cast<const IceBlockerModel&>(model);
  // With amountToBreak 3, the third move made while the ice is uncovered ends it.
  return ice.currentStage >= ice.amountToBreak;
}

void IceBlockerController::CompleteBlocker(CellModel& cell) {
  auto& ice = *cell.Blocker<IceBlockerModel>();
  ice.currentStage = ice.amountToBreak;
  if (cell.HasParent()) {
    _animations->FadeOutBlocker(cell.id);
  } else {
    _animations->BreakIceStage(cell.id);
  }
}

void IceBlockerController::HandleMove(CellModel& /*cell*/, const MoveParameters& /*parameters*/) {
  for (const CellModel* cell : _level->CellModels()) {
    auto* ice = LiveBlocker<IceBlockerModel>(cell);
    if (!ice || cell->HasParent()) continue;
    // The stage goes up before the view is told to show it.
    ++ice->currentStage;
    _animations->BreakIceStage(cell->id);
  }
}

}  // namespace Kelvo::Lumora::Game
