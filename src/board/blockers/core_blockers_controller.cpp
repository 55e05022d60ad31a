/*
 * Sends each question or event about a blocker to the controller of its kind. Questions about one
 * model are routed by its type, while moves and undos go to the kinds that Init found in the
 * level, in the order of `_active`. PrepareForReuse has to empty that list before Init runs again,
 * or a kind would be listed twice and react twice to a move. The look-ahead also takes account of
 * tile makers that will refill a cell.
 */
#include "board/blockers/core_blockers_controller.h"

#include "board/blockers/bomb_blocker_controller.h"
#include "board/blockers/chain_blocker_controller.h"
#include "board/blockers/frog_blocker_controller.h"
#include "board/blockers/glue_blocker_controller.h"
#include "board/blockers/grass_blocker_controller.h"
#include "board/blockers/ice_blocker_controller.h"

namespace Kelvo::Lumora::Game {

void CoreBlockersController::Init() {
  for (const BlockerType type : _level->BlockerTypes()) {
    _active.push_back(&GetBlockerController(type));
    // Clears what a kind remembers from the level before, such as the frogs' move history.
    _active.back()->PreparesForReuse();
  }
  // Frogs choose their targets after every other kind has reacted to the move.
  std::ranges::stable_partition(_active, [&](const BaseBlockerController* kind) { return kind != _frog.Get(); });
}

void CoreBlockersController::InitSeeds(int seed) { _frog->InitSeed(seed); }

bool CoreBlockersController::IsBlocking(const BaseBlockerModel& model) const {
  return GetBlockerController(model.type).IsBlocking(model);
}

bool CoreBlockersController::IsCompleted(const BaseBlockerModel& model) const {
  return GetBlockerController(model.type).IsCompleted(model);
}

bool CoreBlockersController::IsAnyBlockerInProgress() const { return _frog->IsMoveInProgress(); }

BlockerType CoreBlockersController::CheckAnyNeighbourBlockerFailedOnMove(const CellModel& cell) const {
  // A cell that a maker refills does not stay empty, so its neighbours lose nothing by the tap.
  if (_active.empty() || WillTileMakerSpawnNewTileForCell(cell)) return BlockerType::None;

  std::vector<const CellModel*> moved{&cell};
  if (GlueBlockerController::IsGlued(cell)) {
    const auto& glue = *cell.Blocker<GlueBlockerModel>();
    // Glued tiles leave together, so both cells are checked as emptied, whichever of the two was
    // tapped.
    moved = {&_level->GetCellModel(glue.leftCellId), &_level->GetCellModel(glue.rightCellId)};
  }
  if (_grass->CheckAnyNeighbourGrassFailedOnMove(moved)) return BlockerType::GrassBlocker;
  if (_chain->CheckAnyNeighbourChainFailedOnMove(moved)) return BlockerType::ChainBlocker;
  return BlockerType::None;
}

bool CoreBlockersController::WillTileMakerSpawnNewTileForCell(const CellModel& cell) const {
  return std::ranges::any_of(_level->TileMakerCells(), [&](const CellModel* makerCell) {
    return makerCell->TileMaker()->spawnCellId == cell.id && !makerCell->TileMaker()->IsCompleted();
  });
}

bool CoreBlockersController::IsCellHasPlayableTile(const CellModel* cell) const {
  // Null gives false, so callers can pass the result of a neighbour lookup as it is. A maker is
  // asked only about an empty cell; a member that is not a tile gives false.
  return cell && (cell->memberModel ? cell->Tile() != nullptr : WillTileMakerSpawnNewTileForCell(*cell));
}

void CoreBlockersController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  for (BaseBlockerController* kind : _active) kind->HandleMove(cell, parameters);
}

void CoreBlockersController::HandleGlueMove(CellModel& tappedCell) {
  // Called for the tap on a glued pair as a whole. The frogs open their one history entry for the
  // pair here, and their HandleMove adds none for moves whose source is Glue.
  for (BaseBlockerController* kind : _active) kind->HandleGlueMove(tappedCell);
}

void CoreBlockersController::HandleUndoMove() {
  for (BaseBlockerController* kind : _active) kind->HandleUndoMove();
}

void CoreBlockersController::CompleteBlocker(CellModel& cell) {
  // A cell without a blocker, or with a completed one, is left alone, so no animation is played
  // twice.
  if (cell.HasBlocker() && !IsCompleted(*cell.blockerModel)) {
    GetBlockerController(cell.blockerModel->type).CompleteBlocker(cell);
  }
}

void CoreBlockersController::HandleFailUndo(BlockerType failBlockerType) {
  if (failBlockerType != BlockerType::None) GetBlockerController(failBlockerType).HandleFailUndo();
}

BaseBlockerController& CoreBlockersController::GetBlockerController(BlockerType type) const {
  switch (type) {
    case BlockerType::ChainBlocker:
      return *_chain;
    case BlockerType::GlueBlocker:
      return *_glue;
    case BlockerType::IceBlocker:
      return *_ice;
    case BlockerType::BombBlocker:
      return *_bomb;
    case BlockerType::GrassBlocker:
      return *_grass;
    case BlockerType::FrogBlocker:
      return *_frog;
    default:
      // A new kind of blocker needs a case above, or Init throws on the first level that has it.
      // `None` ends here too, which is why HandleFailUndo tests for it first.
      throw std::invalid_argument(fmt::format("{0} is not a kind of blocker", EnumName(type)));
  }
}

}  // namespace Kelvo::Lumora::Game
