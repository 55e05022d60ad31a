/*
 * Deals the board's tiles out again within two separate groups, then steers the top group towards
 * a triple. CollectGroups sorts the cells, Use shuffles and deals them, and the two manipulations
 * swap single tiles afterwards: first for a kind that the tray holds most of, and if that fails,
 * for a triple on the board alone. A recorded use leaves out both chance and steering and deals
 * straight to the given cells. Both end in RecordAndAnimate, when the models have already changed.
 */
#include "board/boosters/shuffle_booster_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/core/collectable_area_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/level_model.h"
#include "engine/runtime/random.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

int KindOf(const CellModel* cell) { return cell->memberModel->data; }

bool IsFree(const CellModel* cell) { return !cell->HasParent(); }

std::vector<CellModel*> Filter(const std::vector<CellModel*>& cells, const auto& predicate) {
  std::vector<CellModel*> kept;
  std::ranges::copy_if(cells, std::back_inserter(kept), predicate);
  return kept;
}

void Append(std::vector<int>& ids, const std::vector<CellModel*>& cells) {
  std::ranges::transform(cells, std::back_inserter(ids), &CellModel::id);
}

}  // namespace

void ShuffleBoosterController::Group::Deal() {
  // Both lists hold the same cells, so all members are read before the first is written. Copying
  // directly from cell to cell would overwrite tiles that have yet to move.
  std::vector<BaseCellMemberModel*> members;
  std::ranges::transform(oldCells, std::back_inserter(members), &CellModel::memberModel);
  for (size_t i = 0; i < members.size(); ++i) newCells[i]->memberModel = members[i];
}

void ShuffleBoosterController::Group::Swap(CellModel& first, CellModel& second) {
  std::swap(first.memberModel, second.memberModel);
  // The entries trade places along with the tiles, which keeps the tile of `oldCells[i]` in
  // `newCells[i]`. Both cells must be in the list, as the results of find are used unchecked.
  std::iter_swap(std::ranges::find(newCells, &first), std::ranges::find(newCells, &second));
}

ShuffledCells ShuffleBoosterController::Group::Result() const {
  ShuffledCells result;
  Append(result.oldCells, oldCells);
  // Skipped cells go to the same positions in both lists, so each one maps to itself.
  Append(result.oldCells, skipped);
  Append(result.newCells, newCells);
  Append(result.newCells, skipped);
  return result;
}

bool ShuffleBoosterController::CanUse() const {
  // Tiles in the tray don't take part, and a single tile left outside it would have nothing to
  // trade with.
  return _level->CurrentTileCount() - _logicModel->OccupiedCellCount() > 1;
}

Task<> ShuffleBoosterController::Use() {
  Groups groups = CollectGroups();
  for (Group* group : {&groups.top, &groups.bottom}) {
    GetRandom().Shuffle(group->newCells);
    group->Deal();
  }
  if (!ManipulationForCollectableAreaData(groups.top)) ManipulationForGridData(groups.top);
  return RecordAndAnimate(groups);
}

Task<> ShuffleBoosterController::Use(std::vector<int> overrideCells) {
  Groups groups = CollectGroups();
  Cells recorded;
  for (const int id : overrideCells) recorded.push_back(&_level->GetCellModel(id));
  for (Group* group : {&groups.top, &groups.bottom}) {
    // The record is one list for both groups. Filtering keeps its order and splits it up, and the
    // skipped cells, which were recorded too, drop out because they are in neither group's
    // oldCells.
    group->newCells = Filter(recorded, [&](CellModel* cell) { return std::ranges::count(group->oldCells, cell) > 0; });
    if (!std::ranges::is_permutation(group->newCells, group->oldCells)) {
      throw std::invalid_argument("The recorded shuffle does not fit the board");
    }
  }
  // Dealt only after both groups have passed the check, so a record that doesn't fit leaves the
  // board unchanged.
  groups.top.Deal();
  groups.bottom.Deal();
  return RecordAndAnimate(groups);
}

ShuffleBoosterController::Groups ShuffleBoosterController::CollectGroups() const {
  Groups groups;
  const auto add = [&](Group& group, CellModel* cell) {
    if (cell->memberModel) (IsSkipped(*cell) ? group.skipped : group.oldCells).push_back(cell);
  };
  for (CellModel* cell : _level->TopCells()) add(groups.top, cell);
  for (CellModel* cell : _level->TileReturnCells()) add(groups.top, cell);
  // A bottom cell with nothing above it trades with the top group if it holds a tile. The covered
  // ones stay among themselves.
  for (CellModel* cell : _level->BottomCells()) {
    if (cell->HasParent()) {
      add(groups.bottom, cell);
    } else if (cell->Tile()) {
      add(groups.top, cell);
    }
  }
  groups.top.newCells = groups.top.oldCells;
  groups.bottom.newCells = groups.bottom.oldCells;
  return groups;
}

bool ShuffleBoosterController::IsSkipped(const CellModel& cell) const {
  const bool isUnderGrass = cell.Blocker<GrassBlockerModel>() && _blockers->IsBlocked(cell);
  // This asks for the cell's own group, not the one it trades in, so an uncovered bottom cell
  // under grass can still give up its tile.
  return cell.TileMaker() || (isUnderGrass && cell.group == CellGroupParent::Top);
}

bool ShuffleBoosterController::ManipulationForCollectableAreaData(Group& top) const {
  std::vector<int> kinds;
  int trayCount = -1;
  for (const Cells& cluster : _tray->ClusterCells()) {
    const auto count = static_cast<int>(cluster.size());
    // A bigger cluster throws out the kinds found so far, and one of equal size joins them. Sizes
    // 1, 2 and 2 leave the kinds of both pairs and a trayCount of 2. An empty tray leaves no
    // kinds.
    if (count > trayCount) kinds.clear();
    trayCount = std::max(trayCount, count);
    if (count == trayCount) kinds.push_back(KindOf(cluster.front()));
  }
  KelvoLogger::Info("[ShuffleBoosterController] Tile Data Types: [{0}] Tile Count: {1}",
                    fmt::to_string(fmt::join(kinds, ",")), trayCount);
  if (kinds.empty()) return false;

  GetRandom().Shuffle(kinds);
  for (const int kind : kinds) {
    // Uncovered tiles on skipped cells count as well: they can't be moved, but they help to
    // complete the triple.
    const auto isFreeOfKind = [&](const CellModel* cell) { return KindOf(cell) == kind && IsFree(cell); };
    const auto freeCount =
        std::ranges::count_if(top.newCells, isFreeOfKind) + std::ranges::count_if(top.skipped, isFreeOfKind);
    // With two in the tray and none uncovered on the board, 3 - 2 - 0 = 1 tile has to be brought
    // up.
    const int missing = TripleSize - trayCount - static_cast<int>(freeCount);
    if (missing <= 0) {
      KelvoLogger::Info("[ShuffleBoosterController] manipulation not required");
      // True also means that nothing had to be done, which keeps Use from going on to the board's
      // own triple.
      return true;
    }
    const Cells covered =
        Filter(top.newCells, [&](const CellModel* cell) { return KindOf(cell) == kind && !IsFree(cell); });
    if (std::ssize(covered) >= missing && SwapTiles(top, covered, missing)) {
      KelvoLogger::Info(
          "[ShuffleBoosterController] Collectable area manipulation applied for data:{0} updated tile count:{1}", kind,
          missing);
      return true;
    }
  }
  KelvoLogger::Info("[ShuffleBoosterController] Collectable area manipulation failed");
  return false;
}

void ShuffleBoosterController::ManipulationForGridData(Group& top) const {
  std::map<int, Cells> cellsOfKind;
  for (CellModel* cell : top.newCells) cellsOfKind[KindOf(cell)].push_back(cell);

  std::vector<Cells> candidates;
  for (const auto& [kind, cells] : cellsOfKind) {
    if (std::ranges::count_if(cells, IsFree) >= TripleSize) {
      KelvoLogger::Info("[ShuffleBoosterController] Grid manipulation not required");
      return;
    }
    if (cells.size() >= TripleSize) candidates.push_back(cells);
  }

  GetRandom().Shuffle(candidates);
  for (Cells& cells : candidates) {
    GetRandom().Shuffle(cells);
    // Read before the swap, after which these cells may hold other kinds.
    const int kind = KindOf(cells.front());
    // Some of the three may be uncovered already. They just move to other uncovered cells, so
    // three of the kind still end up in the open.
    if (SwapTiles(top, cells, TripleSize)) {
      KelvoLogger::Info("[ShuffleBoosterController] Grid manipulation applied data:{0}", kind);
      return;
    }
  }
  KelvoLogger::Info("[ShuffleBoosterController] Grid manipulation failed");
}

bool ShuffleBoosterController::SwapTiles(Group& top, const Cells& sources, int count) const {
  const int kind = KindOf(sources.front());
  // Tiles of the same kind are left out, since trading with them would gain nothing.
  Cells playable = Filter(top.newCells, [&](const CellModel* cell) { return KindOf(cell) != kind && IsFree(cell); });
  // Tested before the first swap, so a failed try leaves the group as it was for the next kind.
  if (std::ssize(playable) < count) return false;
  GetRandom().Shuffle(playable);
  for (int i = 0; i < count; ++i) top.Swap(*sources[i], *playable[i]);
  return true;
}

Task<> ShuffleBoosterController::RecordAndAnimate(const Groups& groups) {
  ShuffleResult result{groups.top.Result(), groups.bottom.Result(), {}};
  // The member pointer serves as the predicate and keeps the cells that hold any member, a tile or
  // something else.
  Append(result.topCenterCells, Filter(_level->TopCells(), &CellModel::memberModel));

  // Bottom first and then top, in both lists alike, so that equal positions still belong together.
  ShuffleAction action{result.bottom.oldCells, result.bottom.newCells};
  std::ranges::copy(result.top.oldCells, std::back_inserter(action.oldCells));
  std::ranges::copy(result.top.newCells, std::back_inserter(action.newCells));
  _recorder->AddAction(std::move(action));
  return _animations->Shuffle(std::move(result));
}

}  // namespace Kelvo::Lumora::Game
