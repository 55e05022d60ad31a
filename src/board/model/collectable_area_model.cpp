#include "board/model/collectable_area_model.h"

namespace Kelvo::Lumora::Game {

CollectableAreaModel::CollectableAreaModel(std::string_view modelType) : _modelType(modelType) {
  for (int slot = 0; slot < AreaMaxSize; ++slot) {
    CellModels[slot].Id = slot;
    CellModels[slot].Group = CellGroupParent::CollectableArea;
  }
}

CellModel* CollectableAreaModel::GetCellFromMember(const BaseCellMemberModel& member) {
  const auto found = std::ranges::find(CellModels, &member, &CellModel::MemberModel);
  return found == CellModels.end() ? nullptr : &*found;
}

void CollectableAreaModel::IncreaseOccupiedCellCount(int amount) {
  _occupiedCellCount += amount;
  OnOccupiedCellCountUpdated.Raise(_occupiedCellCount);
}

void CollectableAreaModel::PrepareForReuse() {
  _occupiedCellCount = 0;
  for (CellModel& cell : CellModels) cell.MemberModel = nullptr;
}

void CollectableAreaModel::AddSlot() {
  if (_gameOverLimit <= DefaultGameOverLimit) ++_gameOverLimit;
}

void CollectableAreaModel::RemoveSlot() {
  if (_gameOverLimit > DefaultGameOverLimit) --_gameOverLimit;
}

}  // namespace Kelvo::Lumora::Game
