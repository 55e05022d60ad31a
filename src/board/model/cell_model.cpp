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
  return fmt::format("[id: {0} type:{1} data:{2} poolId:{3}]", Id, EnumName(Type), Data, PoolId);
}

std::string BaseBlockerModel::ToString() const { return fmt::format("Blocker Type: {0}", EnumName(Type)); }

void CellModel::AddToParents(int id) { AddOnce(Parents, id); }

void CellModel::AddToChildren(int id) { AddOnce(Children, id); }

bool CellModel::DoContainAllParents(std::span<const int> ids) const {
  return std::ranges::all_of(Parents, [&](int parent) { return std::ranges::find(ids, parent) != ids.end(); });
}

std::optional<int> CellModel::GetNeighbor(NeighborPositionType position) const {
  const auto found = std::ranges::find(Neighbors, position, &NeighborModel::NeighborPosition);
  return found == Neighbors.end() ? std::nullopt : std::optional(found->Id);
}

void CellModel::PrepareForReuse() {
  Id = 0;
  Pos = {};
  MemberModel = nullptr;
  BlockerModel = nullptr;
  Children.clear();
  Parents.clear();
  Neighbors.clear();
}

std::string CellModel::ToString() const {
  std::vector<std::string> neighbors;
  for (const auto& [id, position] : Neighbors) {
    neighbors.push_back(fmt::format("Id={0}, NeighborPosition={1}", id, EnumName(position)));
  }
  return fmt::format("[CellModel] CellId:{0} - {1} - Neighbors: {2}", Id, MemberModel ? MemberModel->ToString() : "",
                     fmt::join(neighbors, ", "));
}

std::string SelectedCell::ToString() const {
  return fmt::format("from: {0} Cell:{1}", EnumName(From), Cell->ToString());
}

}  // namespace Kelvo::Lumora::Game
