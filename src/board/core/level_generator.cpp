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

Task<> LevelGenerator::GenerateLevel(const LevelDescription& level) {
  PrepareLevel();
  CreateLayers(level.TopLayerGroup, CellGroupParent::Top, level.Properties);
  CreateLayers(level.BottomLayerGroup, CellGroupParent::Bottom, level.Properties);
  _level->SetData(level);
  _mapping->UpdateMapping(*_level);
  _blockers->Init();
  return _view->GenerateLevel();
}

TileModel& LevelGenerator::GetTileModel(int data) {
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
  _memberCounter = 0;
}

void LevelGenerator::CreateLayers(const LayerGroupDescription& layers, CellGroupParent group,
                                  const LevelProperties& properties) {
  for (const LayerDescription& layer : layers.Layers) {
    for (const CellDescription& record : layer.Cells) {
      if (record.Data == EmptyPlaceData) continue;
      if (const CellModel* existing = _level->FindCell(record.Id)) {
        KelvoLogger::Error("cell id {0} data:{1} already in dict, dict cell:{2}", record.Id, record.Data,
                           existing->ToString());
        continue;
      }
      CellModel& cell = _pool->SpawnCellModel(record.Id, group, &CreateMember(record));
      cell.Pos = Units(record.Position.x, record.Position.y);
      cell.BlockerModel = CreateBlocker(record, properties);
      for (const int child : record.Children) cell.AddToChildren(child);
      for (const int parent : record.Parents) cell.AddToParents(parent);
      cell.Neighbors = record.Neighbors;
      _level->AddCell(cell);
    }
  }
}

BaseCellMemberModel& LevelGenerator::CreateMember(const CellDescription& cell) {
  if (cell.Data == PlaceholderData) return _pool->SpawnDummyCellMemberModel(cell.Data, _memberCounter++);
  if (!cell.IsTileMaker()) return GetTileModel(cell.Data);

  const auto below = std::ranges::find(cell.Neighbors, NeighborPositionType::Bottom, &NeighborModel::NeighborPosition);
  if (below == cell.Neighbors.end()) throw std::invalid_argument("A tile maker has no cell below it");
  TileMakerModel& maker = _pool->SpawnTileMakerModel(cell.Data, _memberCounter++);
  maker.TilesToSpawn = *cell.MakerTiles;
  maker.SpawnCellId = below->Id;
  _level->AddMember(maker);
  return maker;
}

BaseBlockerModel* LevelGenerator::CreateBlocker(const CellDescription& cell, const LevelProperties& properties) {
  const CellModel* previous = _level->FindCell(cell.Id - 1);
  if (auto* glue = previous ? previous->Blocker<GlueBlockerModel>() : nullptr; glue && glue->RightCellId == cell.Id) {
    return glue;
  }

  switch (cell.Blocker) {
    case BlockerType::ChainBlocker:
      return &_pool->SpawnBlockerModel<ChainBlockerModel>();
    case BlockerType::GrassBlocker:
      return &_pool->SpawnBlockerModel<GrassBlockerModel>();
    case BlockerType::FrogBlocker:
      return &_pool->SpawnBlockerModel<FrogBlockerModel>();
    case BlockerType::GlueBlocker: {
      auto& glue = _pool->SpawnBlockerModel<GlueBlockerModel>();
      glue.LeftCellId = cell.Id;
      glue.RightCellId = cell.Id + 1;
      return &glue;
    }
    case BlockerType::IceBlocker: {
      auto& ice = _pool->SpawnBlockerModel<IceBlockerModel>();
      ice.AmountToBreak = properties.IceAmountToBreak.value_or(IceBlockerModel::DefaultAmountToBreak);
      return &ice;
    }
    case BlockerType::BombBlocker: {
      auto& bomb = _pool->SpawnBlockerModel<BombBlockerModel>();
      bomb.Counter = properties.BombExplodeCount.value();
      return &bomb;
    }
    default:
      return nullptr;
  }
}

}  // namespace Kelvo::Lumora::Game
