#include "board/model/level_model.h"

#include "board/model/level_model_pool.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

template <class Record>
Record* FindById(const std::vector<Record*>& table, int id) {
  return id >= 0 && id < std::ssize(table) ? table[id] : nullptr;
}

template <class Record>
void StoreById(std::vector<Record*>& table, Record& record) {
  if (record.Id >= std::ssize(table)) table.resize(record.Id + 1);
  table[record.Id] = &record;
}

}  // namespace

LevelModel::Cells LevelModel::CellsWithBlocker(BlockerType type) const {
  Cells cells;
  for (CellModel* cell : _cellModels) {
    const auto* glue = cell->Blocker<GlueBlockerModel>();
    const bool isGluePartner = glue && glue->RightCellId == cell->Id;
    if (cell->HasBlocker() && cell->BlockerModel->Type == type && !isGluePartner) cells.push_back(cell);
  }
  return cells;
}

CellModel* LevelModel::FindCell(int id) const { return FindById(_cellOfId, id); }

CellModel& LevelModel::GetCellModel(int id) const {
  CellModel* cell = FindCell(id);
  if (!cell) throw std::out_of_range(fmt::format("cell_{0} not persist", id));
  return *cell;
}

CellModel* LevelModel::FindNeighbor(const CellModel& cell, NeighborPositionType position) const {
  const std::optional<int> id = cell.GetNeighbor(position);
  return id ? &GetCellModel(*id) : nullptr;
}

BaseCellMemberModel* LevelModel::FindMember(int memberId) const { return FindById(_memberOfId, memberId); }

void LevelModel::ResetModel() {
  ++_generation;
  for (Cells* cells : {&_cellModels, &_topCells, &_bottomCells, &_tileReturnCells, &_tileMakerCells, &_cellOfId}) {
    cells->clear();
  }
  for (std::vector<int>& socket : _socketCells) socket.clear();
  _memberOfId.clear();
  _blockerTypes.clear();
  _tilesets.clear();
  _properties = {};
  _lastCellId = _remainingTileCount = _remainingTileViewCount = _uniqueTileCount = 0;
}

void LevelModel::AddMember(BaseCellMemberModel& member) { StoreById(_memberOfId, member); }

void LevelModel::AddCell(CellModel& cell) {
  StoreById(_cellOfId, cell);
  _cellModels.push_back(&cell);
  if (cell.Group == CellGroupParent::Top) _topCells.push_back(&cell);
  if (cell.Group == CellGroupParent::Bottom) _bottomCells.push_back(&cell);
  if (cell.Group == CellGroupParent::TileReturn) _tileReturnCells.push_back(&cell);
  if (cell.TileMaker()) _tileMakerCells.push_back(&cell);
  if (cell.HasBlocker() && std::ranges::count(_blockerTypes, cell.BlockerModel->Type) == 0) {
    _blockerTypes.push_back(cell.BlockerModel->Type);
  }
  _lastCellId = std::max(_lastCellId, cell.Id);
}

void LevelModel::SetData(const LevelDescription& level) {
  _levelId = level.LevelName;
  _tilesets = level.Tilesets;
  _properties = level.Properties;

  std::set<int> uniqueData;
  _remainingTileCount = 0;
  for (const CellModel* cell : _cellModels) {
    uniqueData.insert(cell->MemberModel->Data);
    if (cell->Tile()) ++_remainingTileCount;
    if (const auto* maker = cell->TileMaker()) _remainingTileCount += static_cast<int>(maker->TilesToSpawn.size());
  }
  _uniqueTileCount = static_cast<int>(uniqueData.size());
  _currentTileCount = static_cast<int>(_cellModels.size() - _tileMakerCells.size());
  _totalTileCount = _remainingTileViewCount = _remainingTileCount;
  KelvoLogger::Info("[LevelModel][SetData] Total: {0} Remaining: {1} Current: {2}", _totalTileCount,
                    _remainingTileCount, _currentTileCount);
}

void LevelModel::InvokeOnTileAdd(int memberId) {
  ++_currentTileCount;
  OnTileAdd.Raise(memberId);
  KelvoLogger::Info("[InvokeOnTileAdd] Total: {0} Remaining: {1} Current: {2}", _totalTileCount, _remainingTileCount,
                    _currentTileCount);
}

void LevelModel::InvokeOnTileRemove(std::span<const int> memberIds) {
  for (const int memberId : memberIds) {
    --_remainingTileCount;
    --_currentTileCount;
    OnTileRemove.Raise(memberId);
  }
  KelvoLogger::Info("[InvokeOnTileRemove] Total: {0} Remaining: {1} Current: {2}", _totalTileCount, _remainingTileCount,
                    _currentTileCount);
}

void LevelModel::TakeBackTile(TileModel& tile) {
  --_currentTileCount;
  RemoveMemberModel(tile);
}

void LevelModel::DecreaseRemainingTileViewCount(int amount) {
  _remainingTileViewCount -= amount;
  KelvoLogger::Info("[DecreaseRemainingTileViewCount] Remaining TileView Count: {0}", _remainingTileViewCount);
}

void LevelModel::RemoveMemberModel(TileModel& tile) {
  if (FindMember(tile.Id) != &tile) return;
  _memberOfId[tile.Id] = nullptr;
  _pool->DespawnTileModel(tile);
}

void LevelModel::RemoveParentChildRelations(const CellModel& cell) {
  for (const int child : cell.Children) std::erase(GetCellModel(child).Parents, cell.Id);
}

void LevelModel::AddParentChildRelations(const CellModel& cell) {
  for (const int child : cell.Children) GetCellModel(child).AddToParents(cell.Id);
}

void LevelModel::ClearPlaceholders() {
  for (CellModel* cell : _cellModels) {
    if (cell->MemberModel && cell->MemberModel->Type == CellMemberType::DummyCellMember) cell->MemberModel = nullptr;
  }
}

std::vector<int> LevelModel::ClearTileRelations(std::span<const SelectedCell> picks) {
  std::vector<int> uncovered;
  for (const SelectedCell& pick : picks) {
    if (!pick.IsOnGrid()) continue;
    CellModel& cell = *pick.Cell;
    const CellModel* above = FindNeighbor(cell, NeighborPositionType::Top);
    if (above && above->TileMaker() && !above->TileMaker()->IsHidden) continue;

    RemoveParentChildRelations(cell);
    for (const int parent : cell.Parents) std::erase(GetCellModel(parent).Children, cell.Id);
    uncovered.insert(uncovered.end(), cell.Children.begin(), cell.Children.end());
    cell.Children.clear();
    cell.Parents.clear();
  }
  return uncovered;
}

std::vector<int> LevelModel::StackReturnedCell(CellModel& cell, int socketIndex) {
  std::vector<int>& socket = _socketCells.at(socketIndex);
  cell.Children = socket;
  AddParentChildRelations(cell);
  socket.push_back(cell.Id);
  return cell.Children;
}

}  // namespace Kelvo::Lumora::Game
