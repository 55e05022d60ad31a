/*
 * Keeps the state of glued pairs, whose model names a left and a right cell. Live glue blocks
 * while either cell is covered, and ends by a move whose source is Glue or by CompleteBlocker.
 */
#include "board/blockers/glue_blocker_controller.h"

namespace Kelvo::Lumora::Game {

bool GlueBlockerController::IsGlued(const CellModel& cell) {
  const auto* glue = cell.Blocker<GlueBlockerModel>();
  return glue && !glue->isCompleted;
}

bool GlueBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const GlueBlockerModel&>(model).isCompleted;
}

bool GlueBlockerController::IsBlocking(const BaseBlockerModel& model) const {
  const auto& glue = static_cast<const GlueBlockerModel&>(model);
  // Live glue over two uncovered cells does not block, so the pair can be tapped.
  return !glue.isCompleted &&
         (_level->GetCellModel(glue.leftCellId).HasParent() || _level->GetCellModel(glue.rightCellId).HasParent());
}

void GlueBlockerController::CompleteBlocker(CellModel& cell) {
  auto& glue = *cell.Blocker<GlueBlockerModel>();
  // The animation belongs to the right cell, whichever of the two was passed in.
  _animations->GlueComplete(glue.rightCellId);
  glue.isCompleted = true;
}

void GlueBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  auto* glue = cell.Blocker<GlueBlockerModel>();
  if (glue && parameters.source == MoveSource::Glue) glue->isCompleted = true;
}

}  // namespace Kelvo::Lumora::Game
