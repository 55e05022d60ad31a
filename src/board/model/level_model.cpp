/*
 * Keeps the board's cells and members in tables indexed by id, together with the tile counts and
 * the links that say which cell covers which. A build runs ResetModel, AddMember and AddCell, then
 * SetData, which derives the counts from the finished cells. During play the InvokeOnTile methods
 * change the counts and raise the events, while removing a member is a separate step. Covering is
 * stored twice, as children of the upper cell and parents of the lower one, and the relation
 * methods edit these lists.
 */
#include "board/model/level_model.h"

#include "board/model/level_model_pool.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

template <class Record>
Record* FindById(const std::vector<Record*>& table, int id) {
  // A negative id, one past the end and an unused one all give null.
  return id >= 0 && id < std::ssize(table) ? table[id] : nullptr;
}

template <class Record>
void StoreById(std::vector<Record*>& table, Record& record) {
  // Growing fills the gap with nulls: storing id 5 in an empty table makes six entries, of which 0
  // to 4 are null. The id must not be negative.
  if (record.id >= std::ssize(table)) table.resize(record.id + 1);
  table[record.id] = &record;
}

}  // namespace

LevelModel::Cells LevelModel::CellsWithBlocker(BlockerType type) const {
  Cells cells;
  for (CellModel* cell : _cellModels) {
    const auto* glue = cell->Blocker<GlueBlockerModel>();
    // Both cells of a pair point to one record, so the right one is left out: a pair of 4 and 5
    // gives only cell 4.
    const bool isGluePartner = glue && glue->rightCellId == cell->id;
    if (cell->HasBlocker() && cell->blockerModel->type == type && !isGluePartner) cells.push_back(cell);
  }
  return cells;
}

CellModel* LevelModel::FindCell(int id) const { return FindById(_cellOfId, id); }

CellModel& LevelModel::GetCellModel(int id) const {
  CellModel* cell = FindCell(id);
  if (!cell) throw std::out_of_range(fmt::format("cell_{0} not persist", id));
  return *cell;
}

// Null if there is no neighbour on that side, but a neighbour id unknown to the board throws.
CellModel* LevelModel::FindNeighbor(const CellModel& cell, NeighborPositionType position) const {
  const std::optional<int> id = cell.GetNeighbor(position);
  return id ? &GetCellModel(*id) : nullptr;
}

BaseCellMemberModel* LevelModel::FindMember(int memberId) const { return FindById(_memberOfId, memberId); }

void LevelModel::ResetModel() {
  ++_generation;
  // Only the pointers are dropped here; the records belong to the pool.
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

// The cell's group, member and blocker must be set before this call, since the lists below are
// chosen from them just once.
void LevelModel::AddCell(CellModel& cell) {
  StoreById(_cellOfId, cell);
  _cellModels.push_back(&cell);
  if (cell.group == CellGroupParent::Top) _topCells.push_back(&cell);
  if (cell.group == CellGroupParent::Bottom) _bottomCells.push_back(&cell);
  if (cell.group == CellGroupParent::TileReturn) _tileReturnCells.push_back(&cell);
  if (cell.TileMaker()) _tileMakerCells.push_back(&cell);
  if (cell.HasBlocker() && std::ranges::count(_blockerTypes, cell.blockerModel->type) == 0) {
    _blockerTypes.push_back(cell.blockerModel->type);
  }
  _lastCellId = std::max(_lastCellId, cell.id);
}

void LevelModel::SetData(const LevelDescription& level) {
  _levelId = level.levelName;
  _tilesets = level.tilesets;
  _properties = level.properties;

  std::set<int> uniqueData;
  _remainingTileCount = 0;
  for (const CellModel* cell : _cellModels) {
    // Every cell needs a member here, even one that is to be empty, so ClearPlaceholders may run
    // only after this.
    uniqueData.insert(cell->memberModel->data);
    if (cell->Tile()) ++_remainingTileCount;
    if (const auto* maker = cell->TileMaker()) _remainingTileCount += static_cast<int>(maker->tilesToSpawn.size());
  }
  _uniqueTileCount = static_cast<int>(uniqueData.size());
  // With eight tiles, one placeholder and a maker holding five tiles, the current count is 9 and
  // the remaining count 13.
  _currentTileCount = static_cast<int>(_cellModels.size() - _tileMakerCells.size());
  _totalTileCount = _remainingTileViewCount = _remainingTileCount;
  KelvoLogger::Info("[LevelModel][SetData] Total: {0} Remaining: {1} Current: {2}", _totalTileCount,
                    _remainingTileCount, _currentTileCount);
}

void LevelModel::InvokeOnTileAdd(int memberId) {
  // The remaining count stays, because SetData already counted the tiles inside makers.
  ++_currentTileCount;
  OnTileAdd.Raise(memberId);
  KelvoLogger::Info("[InvokeOnTileAdd] Total: {0} Remaining: {1} Current: {2}", _totalTileCount, _remainingTileCount,
                    _currentTileCount);
}

void LevelModel::InvokeOnTileRemove(std::span<const int> memberIds) {
  for (const int memberId : memberIds) {
    // The counts fall one tile at a time, before each event: with 9 remaining and three ids,
    // listeners see 8, 7 and 6.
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
  // Ignores a tile that was already removed or whose id now belongs to another. Otherwise the pool
  // would hold the record twice and could hand it out for two tiles.
  if (FindMember(tile.id) != &tile) return;
  _memberOfId[tile.id] = nullptr;
  _pool->DespawnTileModel(tile);
}

// Edits only the children's parent lists. The cell's own list stays, so AddParentChildRelations
// can undo this.
void LevelModel::RemoveParentChildRelations(const CellModel& cell) {
  for (const int child : cell.children) std::erase(GetCellModel(child).parents, cell.id);
}

void LevelModel::AddParentChildRelations(const CellModel& cell) {
  for (const int child : cell.children) GetCellModel(child).AddToParents(cell.id);
}

void LevelModel::ClearPlaceholders() {
  for (CellModel* cell : _cellModels) {
    if (cell->memberModel && cell->memberModel->type == CellMemberType::DummyCellMember) cell->memberModel = nullptr;
  }
}

std::vector<int> LevelModel::ClearTileRelations(std::span<const SelectedCell> picks) {
  std::vector<int> uncovered;
  for (const SelectedCell& pick : picks) {
    if (!pick.IsOnGrid()) continue;
    CellModel& cell = *pick.cell;
    const CellModel* above = FindNeighbor(cell, NeighborPositionType::Top);
    // Under a visible maker the cell keeps its links, so the tile that refills it covers the same
    // cells.
    if (above && above->TileMaker() && !above->TileMaker()->isHidden) continue;

    RemoveParentChildRelations(cell);
    // The cells above must forget this one too, or putting their tiles back would cover it again.
    for (const int parent : cell.parents) std::erase(GetCellModel(parent).children, cell.id);
    // Must come before the list is cleared. A cell that lay under two picks is returned twice.
    uncovered.insert(uncovered.end(), cell.children.begin(), cell.children.end());
    cell.children.clear();
    cell.parents.clear();
  }
  return uncovered;
}

std::vector<int> LevelModel::StackReturnedCell(CellModel& cell, int socketIndex) {
  std::vector<int>& socket = _socketCells.at(socketIndex);
  // Copied before the cell joins the socket, so it does not cover itself. With 20 and 23 in the
  // socket, cell 26 gets both as children and the socket becomes 20, 23, 26.
  cell.children = socket;
  AddParentChildRelations(cell);
  socket.push_back(cell.id);
  return cell.children;
}

}  // namespace Kelvo::Lumora::Game
