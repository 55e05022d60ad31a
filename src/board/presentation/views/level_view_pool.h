#pragma once

#include <map>

#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/tile_maker_view.h"
#include "board/presentation/views/tile_view.h"
#include "engine/scene/view_pool.h"

namespace Kelvo::Lumora::Game {

// Owns the cells, members and blockers of one board. A member or a blocker comes back by its own `Despawn`.
class LevelViewPool final : public Component, public IInitializable {
 public:
  void Initialize() override;

  // Each cell is drawn above those spawned before it, with one order left free between them.
  CellView& SpawnCell(Node& parent, Vec2 localPosition);
  TileView& SpawnTile(Node& parent, std::string assetName);
  TileMakerView& SpawnTileMaker(Node& parent, std::string assetName);
  BaseBlockerView& SpawnBlocker(Node& parent, BlockerType type);
  // Takes every view back, and keeps idle no more cells, tiles and makers than a usual board needs.
  void DespawnAll();

  // The views that are out.
  int CellCount() const { return static_cast<int>(_cells.size()); }
  int MemberCount() const { return static_cast<int>(_members.size()); }
  int BlockerCount() const { return static_cast<int>(_blockers.size()); }
  // Those that wait in the pools.
  int IdleCount() const;

 private:
  template <class View>
  View& SpawnMember(ViewPool<View>& pool, Node& parent, std::string assetName);
  ViewPool<BaseBlockerView>& GetBlockerPoolFromType(BlockerType type);

  ViewPool<CellView> _cellPool{"BoardCell", GetNode(), PoolGrowth::Doubling};
  ViewPool<TileView> _tilePool{"BoardTile", GetNode(), PoolGrowth::Doubling};
  ViewPool<TileMakerView> _tileMakerPool{"BoardTileMaker", GetNode(), PoolGrowth::Doubling};
  std::map<BlockerType, ViewPool<BaseBlockerView>> _blockerPools;
  std::vector<Ref<CellView>> _cells;
  std::vector<Ref<BaseCellMemberView>> _members;
  std::vector<Ref<BaseBlockerView>> _blockers;
};

}  // namespace Kelvo::Lumora::Game
