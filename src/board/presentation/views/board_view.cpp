/*
 * Passes the board's calls on to the grid, the tray, the pools and the haptics. Cells are looked
 * up by id in the grid, and tile makers through the cell they lie on, so a level must be generated
 * before those calls. `DespawnAll` empties all parts for another level.
 */
#include "board/presentation/views/board_view.h"

#include "platform/i_haptic.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<BoardView> Registration;

}  // namespace

void BoardView::DespawnAll() {
  // The tiles go first, since some effects hold tiles below them.
  _grid->DespawnAll();
  _effects->DespawnAll();
  _tileReturn->PrepareForReuse();
  _tray->Init();
}

void BoardView::EnableView(int cellId, bool animate) { _grid->GetCellView(cellId).EnableView(animate); }

void BoardView::DisableView(int cellId, bool animate, float duration) {
  _grid->GetCellView(cellId).DisableView(animate, duration);
}

bool BoardView::IsMemberViewNull(int cellId) const { return !_grid->GetCellView(cellId).GetMember(); }

void BoardView::PlayTapHaptic() { _haptic->Tap(); }

// The cell must hold a tile maker, as the lookup gives null for any other member.
void BoardView::SelectTileMaker(int makerCellId) { _grid->GetTileMakerView(makerCellId)->Select(); }

Task<> BoardView::SpawnNextTile(int makerCellId, TileModel tile, int remainingTileCount) {
  return _grid->GetTileMakerView(makerCellId)->SpawnNextTile(tile.id, tile.data, remainingTileCount);
}

Task<> BoardView::HideTileMaker(int makerCellId) { return _grid->GetTileMakerView(makerCellId)->HideView(makerCellId); }

void BoardView::DespawnUndoTile(int memberId) {
  // `at` throws for an unknown id. The entry goes too, so that later lookups do not find a pooled
  // view.
  _grid->memberViews.at(memberId)->Despawn();
  _grid->memberViews.erase(memberId);
}

}  // namespace Kelvo::Lumora::Game
