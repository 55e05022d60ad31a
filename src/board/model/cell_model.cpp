/*
 * Keeps a cell's covering lists free of repeats, answers questions about its parents and
 * neighbours, and writes cells, members and blockers as text. GameReplayController reads cell text
 * back, so its wording is a format to preserve.
 */
#include "board/model/cell_model.h"

#include "engine/runtime/names.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {
namespace {

void AddOnce(std::vector<int>& ids, int id) {
  if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

}  // namespace

std::string BaseCellMemberModel::ToString() const {
  return fmt::format("[id: {0} type:{1} data:{2} poolId:{3}]", id, EnumName(type), data, poolId);
}

std::string BaseBlockerModel::ToString() const { return fmt::format("Blocker Type: {0}", EnumName(type)); }

void CellModel::AddToParents(int id) { AddOnce(parents, id); }

void CellModel::AddToChildren(int id) { AddOnce(children, id); }

// Also true for a cell without parents. With parents 3 and 5, the ids 5, 8, 3 pass, but 5 alone
// does not.
bool CellModel::DoContainAllParents(std::span<const int> ids) const {
  return std::ranges::all_of(parents, [&](int parent) { return std::ranges::find(ids, parent) != ids.end(); });
}

std::optional<int> CellModel::GetNeighbor(NeighborPositionType position) const {
  const auto found = std::ranges::find(neighbors, position, &NeighborModel::neighborPosition);
  return found == neighbors.end() ? std::nullopt : std::optional(found->id);
}

// The group keeps its old value; LevelModelPool::SpawnCellModel sets it straight afterwards.
void CellModel::PrepareForReuse() {
  id = 0;
  pos = {};
  memberModel = nullptr;
  blockerModel = nullptr;
  children.clear();
  parents.clear();
  neighbors.clear();
}

std::string CellModel::ToString() const {
  std::vector<std::string> described;
  for (const auto& [neighborId, position] : neighbors) {
    described.push_back(fmt::format("Id={0}, NeighborPosition={1}", neighborId, EnumName(position)));
  }
  // Neighbours are written as "Id=", not "CellId:", so a search for cell ids finds only the cell
  // itself.
  return fmt::format("[CellModel] CellId:{0} - {1} - Neighbors: {2}", id, memberModel ? memberModel->ToString() : "",
                     fmt::join(described, ", "));
}

std::string SelectedCell::ToString() const {
  return fmt::format("from: {0} Cell:{1}", EnumName(from), cell->ToString());
}

}  // namespace Kelvo::Lumora::Game
