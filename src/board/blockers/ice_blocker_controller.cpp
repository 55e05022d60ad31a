#include "board/blockers/ice_blocker_controller.h"

namespace Kelvo::Lumora::Game {

bool IceBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  const auto& ice = static_cast<const IceBlockerModel&>(model);
  return ice.CurrentStage >= ice.AmountToBreak;
}

void IceBlockerController::CompleteBlocker(CellModel& cell) {
  auto& ice = *cell.Blocker<IceBlockerModel>();
  ice.CurrentStage = ice.AmountToBreak;
  if (cell.HasParent()) {
    _animations->FadeOutBlocker(cell.Id);
  } else {
    _animations->BreakIceStage(cell.Id);
  }
}

void IceBlockerController::HandleMove(CellModel& /*cell*/, const MoveParameters& /*parameters*/) {
  for (const CellModel* cell : _level->CellModels()) {
    auto* ice = LiveBlocker<IceBlockerModel>(cell);
    if (!ice || cell->HasParent()) continue;
    ++ice->CurrentStage;
    _animations->BreakIceStage(cell->Id);
  }
}

}  // namespace Kelvo::Lumora::Game
