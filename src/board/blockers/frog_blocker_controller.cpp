/*
 * Moves uncovered frogs to random plain tiles after a move by swapping the blocker models of two
 * cells. The models change at once, while the animations run on in `_jumps`; until those end,
 * later moves start no new jumps. ProcessMove notes its swaps in the newest entry of
 * `_moveHistory`, and HandleUndoMove takes that entry off and swaps back. When too few free tiles
 * remain, the uncovered frogs are completed instead.
 */
#include "board/blockers/frog_blocker_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "engine/runtime/random.h"

namespace Kelvo::Lumora::Game {
namespace {

// The tile being taken counts among them.
constexpr size_t FewestTilesToStay = 2;

}  // namespace

FrogBlockerController::FrogBlockerController() : _random(static_cast<int32_t>(GetRandom().Next())) {}

bool FrogBlockerController::IsMoveInProgress() const {
  // Jumps that belong to an earlier build of the level do not hold up the frogs of this one.
  return !_jumps.IsDone() && _jumpsGeneration == _level->Generation();
}

bool FrogBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const FrogBlockerModel&>(model).isCompleted;
}

void FrogBlockerController::CompleteBlocker(CellModel& cell) {
  cell.Blocker<FrogBlockerModel>()->isCompleted = true;
  if (cell.HasParent()) {
    _animations->FadeOutCompleteFrog(cell.id);
  } else {
    _animations->FrogExit(cell.id);
  }
}

void FrogBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  // Each undo takes off one entry, so an entry is added even if no frog jumps. For glue,
  // HandleGlueMove adds the one that both tiles share.
  if (parameters.source != MoveSource::Glue) _moveHistory.emplace_back();

  const std::vector<int>& removed = parameters.removedGridCells;
  if (GetAvailableCells(removed).size() < FewestTilesToStay) {
    for (CellModel* frogCell : GetFrogBlockedCells(removed)) CompleteBlocker(*frogCell);
    _jumps = {};
  } else if (!IsMoveInProgress()) {
    // A move that lists no removed cells is treated as a list of one, the moved cell, so that no
    // frog jumps onto it or from it.
    ProcessMove(removed.empty() ? std::span(&std::as_const(cell.id), 1) : std::span(removed));
  }
}

void FrogBlockerController::ProcessMove(std::span<const int> leavingCells) {
  std::vector<Task<>> jumps;
  for (CellModel* source : GetFrogBlockedCells(leavingCells)) {
    // Looked up again for each frog, because the jump before took one free cell and opened
    // another.
    const std::vector<CellModel*> available = GetAvailableCells(leavingCells);
    if (available.empty()) {
      CompleteBlocker(*source);
      continue;
    }
    // One draw for each frog that jumps, in the order of the level's cells. Changing that order or
    // the number of draws changes the later jumps for the same seed.
    CellModel* target = available[_random.Next() % available.size()];
    jumps.push_back(Jump(*source, *target));
    _moveHistory.back().push_back({source, target});
  }
  ShowJumps(std::move(jumps));
}

void FrogBlockerController::HandleUndoMove() {
  if (_moveHistory.empty()) return;
  std::vector<FrogBlockerMove> moves = std::move(_moveHistory.back());
  _moveHistory.pop_back();
  // The entry is already off the history, so the next undo still finds its own move. The frogs
  // stay where they are.
  if (IsMoveInProgress()) return;

  std::vector<Task<>> jumps;
  // A frog may have jumped to the cell that an earlier one had just left. After P to Q and then R
  // to P, undoing must empty P first; in forward order Q and P would swap two frogs.
  std::ranges::reverse(moves);
  for (const auto& [source, target] : moves) {
    // A frog that has left since does not come back.
    if (LiveBlocker<FrogBlockerModel>(target)) jumps.push_back(Jump(*target, *source));
  }
  ShowJumps(std::move(jumps));
}

std::vector<CellModel*> FrogBlockerController::GetAvailableCells(std::span<const int> excluded) const {
  std::vector<CellModel*> cells;
  for (CellModel* cell : _level->CellModels()) {
    if (!cell->Tile() || cell->HasParent() || cell->group == CellGroupParent::TileReturn) continue;
    const bool isPlain = !cell->HasBlocker() || _blockers->IsCompleted(*cell->blockerModel);
    if (isPlain && std::ranges::count(excluded, cell->id) == 0) cells.push_back(cell);
  }
  return cells;
}

std::vector<CellModel*> FrogBlockerController::GetFrogBlockedCells(std::span<const int> excluded) const {
  std::vector<CellModel*> cells;
  for (CellModel* cell : _level->CellModels()) {
    if (LiveBlocker<FrogBlockerModel>(cell) && !cell->HasParent() && std::ranges::count(excluded, cell->id) == 0) {
      cells.push_back(cell);
    }
  }
  return cells;
}

Task<> FrogBlockerController::Jump(CellModel& source, CellModel& target) {
  Task<> animation = _animations->FrogJump(source.id, target.id);
  // A completed blocker on the target goes to the source cell, and the swap on undo brings it
  // back.
  std::swap(source.blockerModel, target.blockerModel);
  return animation;
}

void FrogBlockerController::ShowJumps(std::vector<Task<>> jumps) {
  // Without new jumps the stored task and its generation stay as they are.
  if (jumps.empty()) return;
  _jumps = WhenAll(std::move(jumps));
  _jumpsGeneration = _level->Generation();
}

}  // namespace Kelvo::Lumora::Game
