/*
 * Breaks chains when a cell to their left or right empties, and looks ahead for moves that would
 * strand a covered chain. HandleMove does the breaking through CompleteBlocker, which sets the
 * model's flag and picks the animation. The look-ahead walks sideways over a run of live chains to
 * the first cell that is not one, then asks the core controller whether that cell has a tile or
 * will be given one.
 */
#include "board/blockers/chain_blocker_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr std::array Sides{NeighborPositionType::Left, NeighborPositionType::Right};

}  // namespace

bool ChainBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const ChainBlockerModel&>(model).isCompleted;
}

void ChainBlockerController::CompleteBlocker(CellModel& cell) {
  cell.Blocker<ChainBlockerModel>()->isCompleted = true;
  // A covered chain fades out with its cover still on it, an uncovered one gets the full break.
  if (cell.HasParent()) {
    _animations->FadeOutBreakChain(cell.id);
  } else {
    _animations->BreakChain(cell.id);
  }
}

void ChainBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  for (const auto& [id, side] : cell.neighbors) {
    CellModel& neighbor = _level->GetCellModel(id);
    if (std::ranges::count(Sides, side) == 0 || !IsChainBlocked(&neighbor)) continue;
    // The player does not choose the wand's picks, so a chain that they would strand is broken even under cover.
    const bool isWand = parameters.source == MoveSource::MagicWand;
    // An uncovered chain breaks at once. A covered one stays, unless the wand has left it with
    // nothing to break it later.
    if (!neighbor.HasParent() || (isWand && CheckChainFailed(neighbor, parameters.removedGridCells))) {
      CompleteBlocker(neighbor);
    }
  }
}

bool ChainBlockerController::CheckAnyNeighbourChainFailedOnMove(std::span<const CellModel* const> movedCells) const {
  for (const CellModel* moved : movedCells) {
    for (const NeighborPositionType side : Sides) {
      const CellModel* neighbor = _level->FindNeighbor(*moved, side);
      // An uncovered chain is skipped because the move itself breaks it. The walk goes on in the
      // same direction, away from the moved cell, so nothing has to be excluded.
      if (IsChainBlocked(neighbor) && neighbor->HasParent() && IsAnyAdjacentChainFailed(*neighbor, side, {})) {
        KelvoLogger::Info(
            "[ChainBlockerController][CheckAnyNeighbourChainFailed] {0} chain failed to break MovedCell:{1}",
            EnumName(side), moved->ToString());
        return true;
      }
    }
  }
  return false;
}

const CellModel* ChainBlockerController::Neighbor(const CellModel& cell, NeighborPositionType side,
                                                  std::span<const int> excluded) const {
  const CellModel* neighbor = _level->FindNeighbor(cell, side);
  // An excluded cell gives null just like the edge of the board, so callers need no second case
  // for it.
  return neighbor && std::ranges::count(excluded, neighbor->id) == 0 ? neighbor : nullptr;
}

bool ChainBlockerController::IsAnyAdjacentChainFailed(const CellModel& start, NeighborPositionType side,
                                                      std::span<const int> excluded) const {
  const CellModel* last = &start;
  const CellModel* next = Neighbor(start, side, excluded);
  while (IsChainBlocked(next)) {
    last = next;
    next = _level->FindNeighbor(*last, side);
  }
  // `next` is null when the row runs off the board, and that counts as failed. For chain, chain,
  // tile the walk from the first chain stops at the tile and returns false; with an empty cell and
  // no maker in its place it returns true and logs the second chain.
  if (_blockers->IsCellHasPlayableTile(next)) return false;
  KelvoLogger::Info("[ChainBlockerController][IsNextChainFailed] Chain failed to break FailedCell:{0}",
                    last->ToString());
  return true;
}

bool ChainBlockerController::CheckChainFailed(const CellModel& chained, std::span<const int> removedCells) const {
  bool canBreak = false;
  for (const NeighborPositionType side : Sides) {
    const CellModel* neighbor = Neighbor(chained, side, removedCells);
    if (IsChainBlocked(neighbor) && IsAnyAdjacentChainFailed(*neighbor, side, removedCells)) {
      KelvoLogger::Info("[ChainBlockerController][CheckChainFailed] {0} chain failed to break MovedCell:{1}",
                        EnumName(side), chained.ToString());
      return true;
    }
    // The playable test ignores blockers, so a chained neighbour that holds a tile counts too. Its
    // own row has just passed the check above.
    canBreak = canBreak || _blockers->IsCellHasPlayableTile(neighbor);
  }
  return !canBreak;
}

}  // namespace Kelvo::Lumora::Game
