/*
 * Fills empty cells from tile makers and takes a maker off the board once it has run out. Serve
 * starts a flow that Track counts as pending; the flow spawns until the cell is full or the maker
 * is used up, then starts Despawn, which uncovers the cells beneath and serves the makers next to
 * it. Spawn puts the tile into the models before it waits for the view. Since the level can be
 * rebuilt during a wait, flows compare its generation afterwards and stop if it has changed.
 */
#include "board/blockers/tile_maker_controller.h"

#include "board/core/board_presentation.h"
#include "board/core/level_generator.h"
#include "board/history/game_recorder.h"
#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr float UncoverDelay = 0.35f;
constexpr float CoverFadeDuration = 0.25f;

}  // namespace

bool TileMakerController::IsBusy() const { return _pendingCount > 0 && _pendingGeneration == _level->Generation(); }

void TileMakerController::HandleLevelShow() {
  std::vector<int> ids;
  for (const CellModel* cell : _level->TileMakerCells()) ids.push_back(cell->id);
  Serve(std::move(ids));
}

void TileMakerController::HandleTileMaker(const CellModel& cell) { Serve(GetRelatedTileMakers(cell)); }

std::vector<int> TileMakerController::GetRelatedTileMakers(const CellModel& cell) const {
  std::vector<int> ids;
  const CellModel* above = _level->FindNeighbor(cell, NeighborPositionType::Top);
  if (above && above->TileMaker()) ids.push_back(above->id);
  for (const int child : cell.children) {
    if (_level->GetCellModel(child).TileMaker()) ids.push_back(child);
  }
  return ids;
}

void TileMakerController::HandleSelectedTileMakers(std::span<const int> makerCellIds) {
  // One flow for each maker, so they run side by side. HandleLevelShow passes a single list
  // instead, whose makers spawn one after another.
  for (const int id : makerCellIds) Serve({id});
}

void TileMakerController::HandleCellDown(const CellModel& cell) {
  if (cell.TileMaker()->isSpawning) return;
  _view->PlayTapHaptic();
  _view->SelectTileMaker(cell.id);
}

void TileMakerController::CoverChildren(const CellModel& cell) {
  _level->AddParentChildRelations(cell);
  for (const int child : cell.children) _view->DisableView(child, false, CoverFadeDuration);
}

void TileMakerController::UncoverChildren(const CellModel& cell) {
  _level->RemoveParentChildRelations(cell);
  for (const int child : cell.children) _view->EnableView(child, true);
}

Task<> TileMakerController::Track(std::function<Task<>()> startFlow) {
  const int generation = _level->Generation();
  // Flows from an earlier build never lower the count, so it starts again from zero for a new one.
  if (std::exchange(_pendingGeneration, generation) != generation) _pendingCount = 0;
  ++_pendingCount;
  const Finally release([&] {
    // The order of the tests matters: the controller may be gone when the flow ends, and a flow of
    // an earlier build must not lower the new count.
    if (IsAlive() && generation == _level->Generation() && --_pendingCount == 0) OnSettled.Raise();
  });
  // Taken as a function so that the flow starts only after it has been counted. It is called
  // before the first wait, while the locals that the callers' lambdas refer to still exist.
  co_await startFlow();
}

void TileMakerController::Serve(std::vector<int> makerCellIds) {
  if (!makerCellIds.empty()) Track([&] { return ServeInTurn(std::move(makerCellIds)); }).RunSilent();
}

Task<> TileMakerController::ServeInTurn(std::vector<int> makerCellIds) {
  const int generation = _level->Generation();
  for (const int id : makerCellIds) {
    const CellModel& cell = _level->GetCellModel(id);
    // A covered maker is passed over; it is served when the cell above it is emptied or its maker
    // leaves.
    if (cell.HasParent()) continue;
    // A tile that is taken while it is still coming out finds the maker busy, so look again afterwards.
    while (CanSpawn(cell)) {
      co_await Spawn(id);
      // `cell` belongs to the build that the flow started in, so it must not be read after a
      // rebuild.
      if (generation != _level->Generation()) co_return;
    }
    const TileMakerModel& maker = *cell.TileMaker();
    if (maker.IsCompleted() && !maker.isSpawning && !maker.isHiding && !maker.isHidden) {
      // Tracked on its own, so the next maker in the list does not wait for this one to leave.
      Track([&] { return Despawn(id); }).RunSilent();
    }
  }
}

bool TileMakerController::CanSpawn(const CellModel& makerCell) const {
  const TileMakerModel& maker = *makerCell.TileMaker();
  return !maker.isSpawning && !maker.IsCompleted() && !_level->GetCellModel(maker.spawnCellId).memberModel;
}

Task<> TileMakerController::Spawn(int makerCellId) {
  const int generation = _level->Generation();
  TileMakerModel& maker = *_level->GetCellModel(makerCellId).TileMaker();
  CellModel& cell = _level->GetCellModel(maker.spawnCellId);
  // Set before any wait, so that another flow does not start a second spawn from this maker.
  maker.isSpawning = true;

  TileModel& tile = _generator->GetTileModel(maker.NextTileId());
  maker.RemoveNextTile();
  _level->InvokeOnTileAdd(tile.id);
  // Read before CoverChildren adds the relations, which would otherwise make it true for a cell
  // with children. The recorded action carries it.
  const bool wasCovering = std::ranges::any_of(
      cell.children, [&](int child) { return std::ranges::count(_level->GetCellModel(child).parents, cell.id) > 0; });
  cell.memberModel = &tile;
  CoverChildren(cell);
  if (!_recorder->IsLastRecordBlast()) _recorder->AddAction(TileMakerAction{&cell, tile, makerCellId, wasCovering});

  // Copied because the model may change while the flow waits for the previous view to leave the
  // cell.
  const TileModel spawned = tile;
  co_await WaitUntil([&] { return generation != _level->Generation() || _view->IsMemberViewNull(cell.id); });
  if (generation != _level->Generation()) co_return;
  co_await _view->SpawnNextTile(makerCellId, spawned, static_cast<int>(maker.tilesToSpawn.size()));
  // The maker counts as busy until its tile has been shown, and only then can the loop in
  // ServeInTurn spawn again.
  if (generation == _level->Generation()) maker.isSpawning = false;
}

Task<> TileMakerController::Despawn(int makerCellId) {
  const int generation = _level->Generation();
  const CellModel& cell = _level->GetCellModel(makerCellId);
  TileMakerModel& maker = *cell.TileMaker();
  // Stops a later serve from starting a second departure while this one is under way.
  maker.isHiding = true;

  const Task<> hiding = _view->HideTileMaker(makerCellId);
  // The cells beneath are uncovered while the maker is still fading, not after it.
  co_await DelayUnscaled(UncoverDelay);
  if (generation != _level->Generation()) co_return;
  UncoverChildren(cell);

  co_await hiding;
  if (generation != _level->Generation()) co_return;
  maker.isHiding = false;
  maker.isHidden = true;
  // The maker no longer covers anything, so makers beneath it may now be free to spawn.
  HandleTileMaker(cell);
}

}  // namespace Kelvo::Lumora::Game
