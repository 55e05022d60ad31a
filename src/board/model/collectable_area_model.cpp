/*
 * Numbers the tray's slots once, finds members in them, and keeps the occupied count and the
 * losing limit.
 */
#include "board/model/collectable_area_model.h"

namespace Kelvo::Lumora::Game {

CollectableAreaModel::CollectableAreaModel(std::string_view modelType) : _modelType(modelType) {
  for (int slot = 0; slot < AreaMaxSize; ++slot) {
    cellModels[slot].id = slot;
    cellModels[slot].group = CellGroupParent::CollectableArea;
  }
}

// Compares addresses, not ids, so an equal copy of the member is not found.
CellModel* CollectableAreaModel::GetCellFromMember(const BaseCellMemberModel& member) {
  const auto found = std::ranges::find(cellModels, &member, &CellModel::memberModel);
  return found == cellModels.end() ? nullptr : &*found;
}

void CollectableAreaModel::IncreaseOccupiedCellCount(int amount) {
  _occupiedCellCount += amount;
  OnOccupiedCellCountUpdated.Raise(_occupiedCellCount);
}

void CollectableAreaModel::PrepareForReuse() {
  // The game-over limit is left as it was; ResetGameOverLimit restores it.
  _occupiedCellCount = 0;
  for (CellModel& cell : cellModels) cell.memberModel = nullptr;
}

void CollectableAreaModel::AddSlot() {
  // Allows one extra slot: 7 becomes 8, and a second call changes nothing.
  if (_gameOverLimit <= DefaultGameOverLimit) ++_gameOverLimit;
}

void CollectableAreaModel::RemoveSlot() {
  if (_gameOverLimit > DefaultGameOverLimit) --_gameOverLimit;
}

}  // namespace Kelvo::Lumora::Game
