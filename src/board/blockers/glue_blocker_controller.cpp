#include "board/blockers/glue_blocker_controller.h"

namespace Kelvo::Lumora::Game {

bool GlueBlockerController::IsGlued(const CellModel& cell) {
  const auto* glue = cell.Blocker<GlueBlockerModel>();
  return glue && !glue->IsCompleted;
}

bool GlueBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const GlueBlockerModel&>(model).IsCompleted;
}

bool GlueBlockerController::IsBlocking(const BaseBlockerModel& model) const {
  const auto& glue = static_cast<const GlueBlockerModel&>(model);
  return !glue.IsCompleted &&
         (_level->GetCellModel(glue.LeftCellId).HasParent() || _level->GetCellModel(glue.RightCellId).HasParent());
}

void GlueBlockerController::CompleteBlocker(CellModel& cell) {
  auto& glue = *cell.Blocker<GlueBlockerModel>();
  _animations->GlueComplete(glue.RightCellId);
  glue.IsCompleted = true;
}

void GlueBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  auto* glue = cell.Blocker<GlueBlockerModel>();
  if (glue && parameters.Source == MoveSource::Glue) glue->IsCompleted = true;
}

}  // namespace Kelvo::Lumora::Game
