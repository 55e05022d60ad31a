/*
 * Brings the tray's view copy up to date within the call that reports a move. A tile first takes
 * its slot, then lands, and landing blasts the triples that have become ready. `Move` does both
 * halves in one go, while a glued pair calls them separately, so both tiles have slots before
 * either lands.
 */
#include "board/core/instant_presentation.h"

#include "board/core/view_tray_controller.h"
#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {

Task<> InstantPresentation::GenerateLevel() {
  _level->ClearPlaceholders();
  return {};
}

void InstantPresentation::Move(int gridCellId, TileModel& tile, int blastId) {
  ReserveGlueMove(tile, blastId);
  GlueMove(gridCellId, tile);
}

void InstantPresentation::ReserveGlueMove(TileModel& tile, int blastId) { _viewTray->Move(tile, blastId); }

void InstantPresentation::GlueMove(int /*gridCellId*/, TileModel& tile) {
  // Landing comes first, because a triple starts to blast only when its three tiles are idle.
  _viewTray->Land(tile);
  while (const std::optional<int> slot = _viewTray->StartBlast()) _viewTray->FinishBlast(_viewModel->TileAt(*slot)->id);
}

void InstantPresentation::UndoMove(CellModel& /*gridCell*/, TileModel& tile) {
  _viewTray->UndoMove(tile);
  _viewTray->Land(tile);
}

Task<> InstantPresentation::PlayTileReturnAnim(std::vector<CellModel*> /*cellsToReturn*/,
                                               std::vector<CellModel*> newCells) {
  // The slot is looked up through the tile, so the sort must finish before the loop takes the
  // tiles out of the tray.
  std::ranges::sort(newCells, {},
                    [&](const CellModel* cell) { return _viewModel->GetCellFromMember(*cell->Tile())->id; });
  int socketIndex = 0;
  for (CellModel* cell : newCells) {
    _viewTray->Remove(*cell->Tile(), LogicAction::TileReturn);
    _level->StackReturnedCell(*cell, socketIndex++);
  }
  return {};
}

Task<> InstantPresentation::MagicWandTileAnim(std::vector<SelectedCell> picks) {
  _level->ClearTileRelations(picks);
  for (const SelectedCell& pick : picks) {
    // A pick on the grid has no slot to give up.
    if (!pick.IsOnGrid()) _viewTray->Remove(*pick.cell->Tile(), LogicAction::MagicWand);
  }
  return {};
}

}  // namespace Kelvo::Lumora::Game
