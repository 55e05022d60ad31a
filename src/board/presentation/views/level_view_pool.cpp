#include "board/presentation/views/level_view_pool.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelViewPool> Registration;

// Enough for a typical level.
constexpr int InitialCellCount = 100;
constexpr int InitialTileMakerCount = 10;

constexpr int FirstCellOrder = 100;
constexpr int CellOrderStep = 2;

}  // namespace

void LevelViewPool::Initialize() {
  _cellPool.Prewarm(InitialCellCount);
  _tilePool.Prewarm(InitialCellCount);
  _tileMakerPool.Prewarm(InitialTileMakerCount);
}

CellView& LevelViewPool::SpawnCell(Node& parent, Vec2 localPosition) {
  const Ref<CellView> cell = _cellPool.Spawn(parent);
  cell->GetNode().SetLocalPosition(localPosition);
  cell->GetNode().SetScale(1);
  cell->GetNode().SetSortingOrder(FirstCellOrder + CellOrderStep * CellCount());
  return *_cells.emplace_back(cell);
}

template <class View>
View& LevelViewPool::SpawnMember(ViewPool<View>& pool, Node& parent, std::string assetName) {
  View* view = pool.Spawn(parent).Get();
  _members.emplace_back(view);
  view->onDespawn = [this, &pool, view] {
    std::erase(_members, view);
    view->OnDespawned();
    pool.Despawn(view);
  };
  view->SpawnTileView(parent, std::move(assetName));
  return *view;
}

TileView& LevelViewPool::SpawnTile(Node& parent, std::string assetName) {
  return SpawnMember(_tilePool, parent, std::move(assetName));
}

TileMakerView& LevelViewPool::SpawnTileMaker(Node& parent, std::string assetName) {
  return SpawnMember(_tileMakerPool, parent, std::move(assetName));
}

ViewPool<BaseBlockerView>& LevelViewPool::GetBlockerPoolFromType(BlockerType type) {
  return _blockerPools.try_emplace(type, EnumName(type), GetNode()).first->second;
}

BaseBlockerView& LevelViewPool::SpawnBlocker(Node& parent, BlockerType type) {
  BaseBlockerView* view = GetBlockerPoolFromType(type).Spawn(parent).Get();
  _blockers.emplace_back(view);
  view->onDespawn = [this, type, view] {
    std::erase(_blockers, view);
    view->ResetAnimations();
    GetBlockerPoolFromType(type).Despawn(view);
  };
  AttachAtOrigin(view->GetNode(), parent);
  view->SetSortingOrder(BaseBlockerView::RestingOrder);
  view->PrepareForReuse();
  return *view;
}

int LevelViewPool::IdleCount() const {
  int count = _cellPool.IdleCount() + _tilePool.IdleCount() + _tileMakerPool.IdleCount();
  for (const auto& [type, pool] : _blockerPools) count += pool.IdleCount();
  return count;
}

void LevelViewPool::DespawnAll() {
  // Newest first, so that a tile leaves the maker that holds it before the maker goes.
  while (!_members.empty()) _members.back()->Despawn();
  while (!_blockers.empty()) _blockers.back()->Despawn();
  for (const Ref<CellView>& cell : std::exchange(_cells, {})) {
    _cellPool.Despawn(cell);
    cell->PrepareForReuse();
  }
  // The next board is generated into this scene while the town shows, and takes what it needs: the cells, tiles and
  // makers that a larger board before it made beyond the usual are let go. The blockers' views stay.
  _cellPool.Trim(InitialCellCount);
  _tilePool.Trim(InitialCellCount);
  _tileMakerPool.Trim(InitialTileMakerCount);
}

}  // namespace Kelvo::Lumora::Game
