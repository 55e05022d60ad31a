/*
 * Flies returned tiles onto one of the socket stacks and turns each into a cell of the level. The
 * landing place comes from the number of cells already in the stack, and the new cell joins the
 * stack only after the flight's delay. The level model then decides which cells the newcomer
 * covers, and their views are greyed.
 */
#include "board/presentation/views/tile_return_grid_view.h"

#include <numeric>

#include "board/presentation/views/grid_view.h"
#include "board/presentation/views/level_view_pool.h"
#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TileReturnGridView> Registration;

// A stack creeps down by a step for each tile, and is squeezed once it would grow deeper than its limit.
constexpr float StackStep = Units(0.1f);
// With steps of 0.1 the third tile of a stack lies 0.2 down, and from the fourth on every newcomer
// lands at 0.3.
constexpr float StackDepth = Units(0.3f);
constexpr size_t SocketChildThreshold = 4;
constexpr float RepositionDuration = 0.1f;
// The tile has its cell a moment before it comes to rest.
constexpr float LandingLead = 0.1f;

void ScaleAnim(BaseCellMemberView& tile) {
  Tweens::Sequence(tile)
      .Append(Tweens::Scale(tile, 1.14f, 0.048f))
      .AppendInterval(0.144f)
      .Append(Tweens::Scale(tile, 0.95f, 0.08f))
      .Append(Tweens::Scale(tile, 1.0433f, 0.112f))
      .Append(Tweens::Scale(tile, 1.f, 0.096f));
}

}  // namespace

void TileReturnGridView::OnEnable() { GetNode().SetLocalPosition({ScreenWidth, GetNode().LocalPosition().y}); }

void TileReturnGridView::PrepareForReuse() { _stacks = {}; }

Task<> TileReturnGridView::InsertTile(Ref<BaseCellMemberView> tile, int newCellId, int socketIndex, float duration) {
  const int generation = _level->Generation();
  Node& socket = _sockets[socketIndex];
  std::vector<Ref<CellView>>& stack = _stacks[socketIndex];
  const Vec2 place{0, -std::min(StackStep * stack.size(), StackDepth)};

  const Vec2 target = socket.ToWorld(place);
  // The bend lies halfway across and already at the target's height: from x = 0 to x = 4 it is at
  // x = 2.
  const Vec2 bend{std::midpoint(tile->GetNode().WorldPosition().x, target.x), target.y};
  Tweens::MoveAlong(tile, {bend, target}, duration);
  ScaleAnim(*tile);
  RepositionCells();
  co_await Delay(duration - LandingLead);
  // The ids and the socket's stack now belong to a rebuilt board, so nothing may be registered for
  // the old one.
  if (generation != _level->Generation()) co_return;

  CellModel& model = _level->GetCellModel(newCellId);
  CellView& cell = _pool->SpawnCell(socket, place);
  cell.Init(tile.Get(), nullptr, model);
  for (const int covered : _level->StackReturnedCell(model, socketIndex)) {
    _grid->GetCellView(covered).DisableView(true, CoverFadeDuration);
  }
  tile->SetSortingOrder(0);
  _grid->cellViews.emplace(newCellId, &cell);
  stack.emplace_back(&cell);
}

void TileReturnGridView::RepositionCells() {
  for (const std::vector<Ref<CellView>>& stack : _stacks) {
    if (stack.size() < SocketChildThreshold) continue;
    // The oldest cell stays at 0. Four cells end at 0, 0.075, 0.15 and 0.225 down, which leaves
    // 0.3 for the tile in flight.
    for (size_t i = 1; i < stack.size(); ++i) {
      Tweens::LocalMoveY(stack[i], -StackDepth * i / stack.size(), RepositionDuration);
    }
  }
}

}  // namespace Kelvo::Lumora::Game
