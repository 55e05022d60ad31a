/*
 * Builds the views of a level from its cell models and keeps them findable by id. `GenerateLevel`
 * waits for the tilesets, then spawns each cell with its member and blocker, while the extents
 * grow to cover the cells' positions. Those extents later give the position that centres the
 * board. `DespawnAll` returns the views to the pool and clears the maps and extents, and should
 * come before the next level is generated.
 */
#include "board/presentation/views/grid_view.h"

#include "board/core/tileset_container.h"
#include "board/model/level_model.h"
#include "board/model/tile_data_mapping_model.h"
#include "board/presentation/views/level_view_pool.h"
#include "board/presentation/views/sprite_atlas_cache.h"
#include "board/presentation/views/tile_return_grid_view.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<GridView> Registration;

constexpr int DefaultGridDrawOrder = 1002;
constexpr int DefaultTileReturnGridDrawOrder = 1000;
constexpr int OverCollectableAreaDrawOrder = 1011;
constexpr Vec2 BoardCentre = Units(0, 2.3f);

}  // namespace

Task<> GridView::GenerateLevel() {
  const int generation = _level->Generation();
  _sprites->LoadSpriteAtlas();
  co_await _tilesets->TryAddRange(_level->Tilesets());
  // The level may have changed during the wait. Going on would then spawn cells for a call that is
  // out of date.
  if (generation != _level->Generation()) co_return;

  _level->ClearPlaceholders();
  for (const CellModel* cell : _level->CellModels()) SpawnCell(*cell);
}

void GridView::DespawnAll() {
  _pool->DespawnAll();
  memberViews.clear();
  cellViews.clear();
  blockerViews.clear();
  // Otherwise the next level would be centred on the cells of both.
  _extents.reset();
  DrawOverCollectableArea(false);
}

void GridView::SpawnCell(const CellModel& cell) {
  CellView& view = _pool->SpawnCell(ResolveParent(cell), cell.pos);
  cellViews.emplace(cell.id, &view);
  // The first cell starts the extents at its own position, so the origin is not counted in by
  // mistake.
  const Rect extents = _extents.value_or(Rect{cell.pos, cell.pos});
  _extents = Rect{glm::min(extents.min, cell.pos), glm::max(extents.max, cell.pos)};

  BaseCellMemberView* member = cell.memberModel ? &SpawnMember(view.GetNode(), cell) : nullptr;
  BaseBlockerView* blocker = nullptr;
  // A blocker is spawned only over a member; a cell without one gets neither.
  if (member && cell.HasBlocker()) {
    blocker = &_pool->SpawnBlocker(view.GetNode(), cell.blockerModel->type);
    blocker->SetData(cell);
    blockerViews.emplace(cell.id, blocker);
  }
  // This comes last because it greys the finished views if the cell is covered.
  view.Init(member, blocker, cell);
}

BaseCellMemberView& GridView::SpawnMember(Node& parent, const CellModel& cell) {
  const TileMakerModel* maker = cell.TileMaker();
  if (!maker) return SpawnTile(parent, cell.memberModel->id, cell.memberModel->data);

  TileMakerView& view = _pool->SpawnTileMaker(parent, ResolveName(maker->data));
  view.SetData(static_cast<int>(maker->tilesToSpawn.size()), maker->spawnCellId);
  memberViews[maker->id] = &view;
  return view;
}

TileView& GridView::SpawnTile(Node& parent, int memberId, int data) {
  TileView& view = _pool->SpawnTile(parent, ResolveName(data));
  // Assignment replaces an entry left by an earlier view of the same member, where `emplace` would
  // keep the old one.
  memberViews[memberId] = &view;
  return view;
}

std::string GridView::ResolveName(int data) const { return _tilesets->ResolveName(_mapping->GetData(data)); }

Node& GridView::ResolveParent(const CellModel& cell) const {
  if (cell.group == CellGroupParent::Top) return *_topLayers;
  if (cell.group == CellGroupParent::Bottom) return *_bottomLayers;
  throw std::out_of_range("The grid has no place for " + cell.ToString());
}

BaseCellMemberView* GridView::GetMemberView(int memberId) const {
  const auto found = memberViews.find(memberId);
  return found == memberViews.end() ? nullptr : found->second.Get();
}

// The cast gives null both for a missing member and for one that is a tile maker.
TileView* GridView::GetTileView(int memberId) const { return dynamic_cast<TileView*>(GetMemberView(memberId)); }

TileMakerView* GridView::GetTileMakerView(int cellId) const {
  // An unknown cell id throws here, while a cell without a tile maker gives null.
  return dynamic_cast<TileMakerView*>(GetCellView(cellId).GetMember());
}

// At scale 1, cells from x 2 to x 6 have their centre at 4, so the grid goes to x -4.
Vec2 GridView::GetAdjustedLocalPosition() const { return BoardCentre - _extents.value_or(Rect()).Center(); }

void GridView::SetScreenOffPosition() { GetNode().SetLocalPosition({ScreenWidth, GetNode().LocalPosition().y}); }

void GridView::DrawOverCollectableArea(bool canDraw) {
  _layers->SetSortingOrder(canDraw ? OverCollectableAreaDrawOrder : DefaultGridDrawOrder);
  _tileReturn->GetNode().SetSortingOrder(canDraw ? OverCollectableAreaDrawOrder : DefaultTileReturnGridDrawOrder);
}

}  // namespace Kelvo::Lumora::Game
