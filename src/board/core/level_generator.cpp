/*
 * Empties the board's models and refills them from a description, one cell with its member and
 * blocker for each usable record. Records are handled in order, and a later one may depend on an
 * earlier one, as the right cell of a glued pair does. Models come from the pool and go back to it
 * when the next level is prepared. One counter numbers the members.
 */
#include "board/core/level_generator.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/core/board_presentation.h"
#include "board/model/collectable_area_model.h"
#include "board/model/level_model.h"
#include "board/model/level_model_pool.h"
#include "board/model/tile_data_mapping_model.h"
#include "engine/runtime/geometry.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

// This is a plain function and not a coroutine: the build runs within the call, and only the
// view's task is handed on.
Task<> LevelGenerator::GenerateLevel(const LevelDescription& level) {
  PrepareLevel();
  CreateLayers(level.topLayerGroup, CellGroupParent::Top, level.properties);
  CreateLayers(level.bottomLayerGroup, CellGroupParent::Bottom, level.properties);
  _level->SetData(level);
  // The mapping and the blockers work from the finished model, so both layer groups must be in
  // place by now.
  _mapping->UpdateMapping(*_level);
  _blockers->Init();
  return _view->GenerateLevel();
}

TileModel& LevelGenerator::GetTileModel(int data) {
  // Tiles made later in the level continue the same count, so their ids do not clash with those of
  // the first build.
  TileModel& tile = _pool->SpawnTileModel(data, _memberCounter++);
  _level->AddMember(tile);
  return tile;
}

void LevelGenerator::PrepareLevel() {
  // First, so that a flow of the old level which the views release below finds that its level is gone.
  _level->ResetModel();
  _logicModel->PrepareForReuse();
  _viewModel->PrepareForReuse();
  _pool->DespawnAll();
  _view->DespawnAll();
  _blockers->PrepareForReuse();
  // The old members are back in the pool, so their ids can be given out again.
  _memberCounter = 0;
}

void LevelGenerator::CreateLayers(const LayerGroupDescription& layers, CellGroupParent group,
                                  const LevelProperties& properties) {
  for (const LayerDescription& layer : layers.layers) {
    for (const CellDescription& record : layer.cells) {
      if (record.data == EmptyPlaceData) continue;
      // The first record with an id wins. The top group is built first, so its cell is kept over a
      // bottom one with the same id.
      if (const CellModel* existing = _level->FindCell(record.id)) {
        KelvoLogger::Error("cell id {0} data:{1} already in dict, dict cell:{2}", record.id, record.data,
                           existing->ToString());
        continue;
      }
      CellModel& cell = _pool->SpawnCellModel(record.id, group, &CreateMember(record));
      cell.pos = Units(record.position.x, record.position.y);
      // The cell joins the level only at `AddCell` below, so this lookup sees earlier cells and
      // not the cell itself.
      cell.blockerModel = CreateBlocker(record, properties);
      for (const int child : record.children) cell.AddToChildren(child);
      for (const int parent : record.parents) cell.AddToParents(parent);
      cell.neighbors = record.neighbors;
      _level->AddCell(cell);
    }
  }
}

BaseCellMemberModel& LevelGenerator::CreateMember(const CellDescription& cell) {
  // A placeholder uses up an id but, unlike a tile or a maker, is not added to the level's
  // members.
  if (cell.data == PlaceholderData) return _pool->SpawnDummyCellMemberModel(cell.data, _memberCounter++);
  if (!cell.IsTileMaker()) return GetTileModel(cell.data);

  // Searched before the maker is spawned, so a failure here takes neither a model nor an id.
  const auto below = std::ranges::find(cell.neighbors, NeighborPositionType::Bottom, &NeighborModel::neighborPosition);
  if (below == cell.neighbors.end()) throw std::invalid_argument("A tile maker has no cell below it");
  TileMakerModel& maker = _pool->SpawnTileMakerModel(cell.data, _memberCounter++);
  // `IsTileMaker` has already established that the list is present.
  maker.tilesToSpawn = *cell.makerTiles;
  maker.spawnCellId = below->id;
  _level->AddMember(maker);
  return maker;
}

BaseBlockerModel* LevelGenerator::CreateBlocker(const CellDescription& cell, const LevelProperties& properties) {
  // Both cells of a pair share one glue object. If cell 7 has the glue, its `rightCellId` is 8,
  // and cell 8 gets that same object whatever its own record says. The subtraction is done in
  // `int`, so cell 0 looks for -1 and not for 65535.
  const CellModel* previous = _level->FindCell(cell.id - 1);
  if (auto* glue = previous ? previous->Blocker<GlueBlockerModel>() : nullptr; glue && glue->rightCellId == cell.id) {
    return glue;
  }

  switch (cell.blocker) {
    case BlockerType::ChainBlocker:
      return &_pool->SpawnBlockerModel<ChainBlockerModel>();
    case BlockerType::GrassBlocker:
      return &_pool->SpawnBlockerModel<GrassBlockerModel>();
    case BlockerType::FrogBlocker:
      return &_pool->SpawnBlockerModel<FrogBlockerModel>();
    case BlockerType::GlueBlocker: {
      auto& glue = _pool->SpawnBlockerModel<GlueBlockerModel>();
      glue.leftCellId = cell.id;
      glue.rightCellId = cell.id + 1;
      return &glue;
    }
    case BlockerType::IceBlocker: {
      auto& ice = _pool->SpawnBlockerModel<IceBlockerModel>();
      ice.amountToBreak = properties.iceAmountToBreak.value_or(IceBlockerModel::DefaultAmountToBreak);
      return &ice;
    }
    case BlockerType::BombBlocker: {
      auto& bomb = _pool->SpawnBlockerModel<BombBlockerModel>();
      // `value()` throws if the level gives no count, whereas ice falls back to a default.
      bomb.counter = properties.bombExplodeCount.value();
      return &bomb;
    }
    default:
      // A cell without a blocker has a null `blockerModel`.
      return nullptr;
  }
}

}  // namespace Kelvo::Lumora::Game
