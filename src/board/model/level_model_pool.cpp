/*
 * Prepares cells for use and takes all records back at once, without destroying them.
 */
#include "board/model/level_model_pool.h"

namespace Kelvo::Lumora::Game {

CellModel& LevelModelPool::SpawnCellModel(int id, CellGroupParent group, BaseCellMemberModel* member) {
  CellModel& cell = _cells.Take();
  // Records come back with their old contents, so a cell is cleared here, before its new values
  // are set.
  cell.PrepareForReuse();
  cell.id = id;
  cell.group = group;
  cell.memberModel = member;
  return cell;
}

void LevelModelPool::DespawnAll() {
  _cells.GiveAllBack();
  _tiles.GiveAllBack();
  _tileMakers.GiveAllBack();
  _placeholders.GiveAllBack();
  std::apply([](auto&... records) { (records.GiveAllBack(), ...); }, _blockers);
}

}  // namespace Kelvo::Lumora::Game
