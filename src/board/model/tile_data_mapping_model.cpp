/*
 * Builds the table of icons that GetData reads, from the tiles on the board and those still
 * waiting in makers. SetOffset only stores the number, so UpdateMapping has to run after it:
 * GetData throws for a kind that the table lacks.
 */
#include "board/model/tile_data_mapping_model.h"

#include "board/model/level_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

void TileDataMappingModel::SetOffset(int offset) {
  _offset = offset;
  KelvoLogger::Info("[TileDataMappingModel][SetOffset] offset: {0}", offset);
}

void TileDataMappingModel::UpdateMapping(const LevelModel& level) {
  _tileMapping.clear();
  if (_offset < 1) return;

  std::vector<int> kinds;
  const auto addKind = [&](int kind) {
    if (std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
  };
  for (const CellModel* cell : level.CellModels()) {
    if (const auto* tile = cell->Tile()) addKind(tile->data);
    if (const auto* maker = cell->TileMaker()) std::ranges::for_each(maker->tilesToSpawn, addKind);
  }

  const size_t count = kinds.size();
  const size_t rotation = count == 0 ? 0 : _offset % count;
  KelvoLogger::Info("[TileDataMappingController][UpdateMapping] modifiedOffset: {0}", rotation);
  // Kinds stand in the order they are first met. With kinds 4, 7, 9 and an offset of 4 the
  // rotation is 1: 4 shows 9, 7 shows 4 and 9 shows 7.
  for (size_t i = 0; i < count; ++i) _tileMapping[kinds[i]] = kinds[(i + count - rotation) % count];
  for (const CellModel* cell : level.TileMakerCells()) _tileMapping[cell->memberModel->data] = cell->memberModel->data;
}

}  // namespace Kelvo::Lumora::Game
