/*
 * Plays the boosters on the board: shuffling tiles, returning them from the tray to the grid, and
 * collecting picked tiles with the wand. The model already holds the result when these animations
 * start, so they look up views by their new cells and bring nodes and cell registrations after it.
 * Tiles fly under the level parent, which frees them from the order and place of their cells.
 * Coroutines that go on working with the board after a wait compare the level's generation first,
 * because a rebuild in between replaces the views.
 */
#include "board/presentation/boosters/booster_animation_controllers.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/level_model.h"
#include "board/presentation/animation/tile_animation_pool.h"
#include "board/presentation/views/base_blocker_view.h"
#include "board/presentation/views/board_view.h"
#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/collectable_area_view.h"
#include "board/presentation/views/grid_view.h"
#include "board/presentation/views/tile_return_grid_view.h"
#include "board/presentation/views/tile_view.h"
#include "engine/motion/tweens.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

// How long sparkles stay after the movement that left them.
constexpr float EffectSeconds = 1;

// The farther out a tile lies, the farther it is thrown.
Vec2 BurstPoint(Vec2 start, Vec2 center, float gridScale) {
  // The push grows with the square of the distance: 2 units out gives 0.15 * 4 + 0.25 = 0.85. From
  // about 4.3 units on it stays at 3.
  constexpr float DistanceMultiplier = 0.15f, MaxDistance = 2.75f, MinDistance = 0.25f;
  const float distance = glm::distance(start, center) / Units(1);
  const float push = std::min(DistanceMultiplier * distance * distance, MaxDistance) + MinDistance;
  // Dividing by the grid's scale lengthens the throw on a small grid: at scale 0.5 it is twice as
  // long.
  return start + DirectionBetween(center, start) * Units(push) / gridScale;
}

// One node's part in a shuffle, on the sequence's own time line.
constexpr float BurstEnd = 0.5f, Landing = 1;

// Both tweens start at zero and end at 0.5, where the crossing takes over the same node's position
// and scale.
void AddBurst(const Tween& sequence, Node& node, Vec2 point) {
  sequence.Insert(0, Tweens::Move(node, point, BurstEnd).SetEase(Ease::OutCubic))
      .Insert(0, Tweens::Scale(node, 1.15f, BurstEnd).SetEase(Ease::OutCubic));
}

// Brings a thrown node to its cell. The references must stay valid until the sequence is over,
// since the callbacks use them at 0.2 and at the landing.
void AddCrossing(const Tween& sequence, Node& node, Node& flights, Node& cell, int fromOrder, int toOrder,
                 int restingOrder) {
  // Captured by copy in the callbacks below, because they run long after this function has
  // returned.
  const auto setOrder = [&node](int64_t order) { node.SetSortingOrder(static_cast<int>(order)); };
  // The sorting order counts from 0.7 to 0.99, just short of the landing at 1, so the count cannot
  // overwrite the resting order that is set there.
  sequence.InsertCallback(0.2f, [=, &node, &flights] { setOrder(fromOrder), node.SetParent(flights); })
      .Insert(BurstEnd, Tweens::Move(node, cell.WorldPosition(), Landing - BurstEnd).SetEase(Ease::InCubic))
      .Insert(BurstEnd, Tweens::Scale(node, 0.9f, Landing - BurstEnd).SetEase(Ease::InCubic))
      .Insert(0.7f, Tweens::Count(node, fromOrder, toOrder, 0.29f, setOrder))
      .InsertCallback(Landing, [=, &node, &cell] { setOrder(restingOrder), node.SetParent(cell); });
}

// Starts where the crossing ends, and lasts until 1.25 on the time line.
void AddBounce(const Tween& sequence, Node& node) {
  sequence.Insert(Landing, Tweens::Scale(node, 1.075f, 0.1f).SetEase(Ease::OutSine))
      .Insert(Landing + 0.1f, Tweens::Scale(node, 1.f, 0.15f).SetEase(Ease::InSine));
}

}  // namespace

Task<> ShuffleAnimationController::Shuffle(ShuffleResult result) {
  constexpr float FadeInDelay = 0.75f, AnimationDuration = 1.15f;
  constexpr int FreeTileOrder = 1000;
  // Kept for comparison after the waits. If it has changed, the faded blockers and the grid's
  // drawing order are left to the new level.
  const int generation = _level->Generation();
  const Vec2 center = GetCenterOfArea(result.topCenterCells);
  _grid->DrawOverCollectableArea(true);
  // The list holds exactly the blockers that were faded here, so the others are not faded in
  // later.
  const std::vector<Ref<BaseBlockerView>> faded = FadeOutBlockers();
  // Free tiles fly 1000 orders above covered ones, whatever the orders of their cells are.
  for (const auto& [area, order] : {std::pair(&result.top, FreeTileOrder), std::pair(&result.bottom, 0)}) {
    for (size_t index = 0; index < area->newCells.size(); ++index) {
      ShuffleTile(GetCellViewFromGrid(area->oldCells[index]), GetCellViewFromGrid(area->newCells[index]), center,
                  order);
    }
  }

  // The tiles' time line runs at 1.3, so 0.75 seconds correspond to 0.975 on it: the blockers
  // return just before the landing at 1.
  co_await DelayUnscaled(FadeInDelay);
  if (generation != _level->Generation()) co_return;
  for (const Ref<BaseBlockerView>& blocker : faded) blocker->FadeIn();
  // The rest of 1.15 seconds in total. The tile sequences need 1.25 / 1.3, about 0.96, so they
  // have ended before the drawing order is reset.
  co_await DelayUnscaled(AnimationDuration - FadeInDelay);
  if (generation == _level->Generation()) _grid->DrawOverCollectableArea(false);
}

// Finds the view through the member that the model now assigns to the cell. During a shuffle that
// view may still stand on another cell. The cell must have a member.
BaseCellMemberView& ShuffleAnimationController::MemberViewOf(int cellId) const {
  return *_grid->memberViews.at(_level->FindCell(cellId)->memberModel->id);
}

Vec2 ShuffleAnimationController::GetCenterOfArea(const std::vector<int>& cells) const {
  // No cells means no average; the grid's own position stands in and a division by zero is
  // avoided.
  if (cells.empty()) return _grid->GetNode().WorldPosition();
  Vec2 sum{0, 0};
  for (const int cellId : cells) sum += MemberViewOf(cellId).GetNode().WorldPosition();
  return sum / static_cast<float>(cells.size());
}

bool ShuffleAnimationController::HasStandingBlocker(const CellView& cell) const {
  const CellModel* model = cell.GetCellModel();
  // The view alone is not enough: a blocker that the rules count as completed may still have one,
  // and it must not be faded in again.
  return cell.GetBlocker() && model && model->blockerModel && !_blockers->IsCompleted(*model->blockerModel);
}

std::vector<Ref<BaseBlockerView>> ShuffleAnimationController::FadeOutBlockers() const {
  std::vector<Ref<BaseBlockerView>> faded;
  for (const auto& [id, cell] : _grid->cellViews) {
    // Grass is left visible because it flies out together with its tile.
    if (!HasStandingBlocker(*cell) || cell->GetBlocker()->Type() == BlockerType::GrassBlocker) continue;
    faded.emplace_back(cell->GetBlocker())->FadeOut();
  }
  return faded;
}

void ShuffleAnimationController::ShuffleTile(CellView& from, CellView& to, Vec2 center, int orderOffset) {
  constexpr float AnimTimeScale = 1.3f, BrightenAt = 0.1f, BrightenSeconds = 0.4f, ArriveAt = 0.95f;
  // Chosen by the target cell, though it still stands on the source cell, from where the flight
  // starts.
  BaseCellMemberView& member = MemberViewOf(to.GetCellModel()->id);
  const Vec2 start = from.GetNode().WorldPosition();
  Vec2 burst = BurstPoint(start, center, _grid->GetNode().Scale().x);
  // The return row lies just over the tray and the boosters: its tiles spread along it, not down over them.
  if (from.GetCellModel() && from.GetCellModel()->group == CellGroupParent::TileReturn) burst.y = start.y;
  // Orders are taken from both cells, so that a tile leaves at the height of its old cell and
  // arrives at that of the new one.
  const int fromOrder = orderOffset + from.SortingOrder();
  const int toOrder = orderOffset + to.SortingOrder();

  const Tween sequence = Tweens::Sequence(member).SetTimeScale(AnimTimeScale);
  AddBurst(sequence, member.GetNode(), burst);
  sequence.InsertCallback(BrightenAt, [&member] { member.SetDefaultColor(true, BrightenSeconds); });
  AddCrossing(sequence, member.GetNode(), _grid->LevelParent(), to.GetNode(), fromOrder, toOrder, 0);
  // Registers the tile shortly before the landing at 1, where the crossing attaches its node to
  // the same cell.
  sequence.InsertCallback(ArriveAt, [this, &to, &member] {
    to.SetMemberViewOnly(&member);
    to.UpdateView(true, CoverFadeDuration);
    SpawnShine(to, member);
  });
  AddBounce(sequence, member.GetNode());
  if (!HasStandingBlocker(from)) return;

  // Grass flies out with its tile, but belongs to the cell. The other blockers fade, and are put back unseen.
  BaseBlockerView& blocker = *from.GetBlocker();
  AddBurst(sequence, blocker.GetNode(), burst);
  if (blocker.Type() == BlockerType::GrassBlocker) {
    sequence.InsertCallback(BrightenAt, [&blocker] { blocker.SetDefaultColor(true, BrightenSeconds); });
    // Unlike the tile, the grass returns to the cell it came from. It stays one order above the
    // tile's starting order for the whole way.
    AddCrossing(sequence, blocker.GetNode(), _grid->LevelParent(), from.GetNode(), fromOrder + 1, fromOrder + 1,
                BaseBlockerView::RestingOrder);
  } else {
    // Runs just after the burst has let go of the node at 0.5. The home position is captured now,
    // before the burst moves it, and 0.9 is the scale at which a tile lands, so both bounce alike.
    sequence.InsertCallback(BurstEnd + 0.01f, [&node = blocker.GetNode(), home = blocker.GetNode().LocalPosition()] {
      node.SetLocalPosition(home);
      node.SetScale(0.9f);
    });
  }
  AddBounce(sequence, blocker.GetNode());
}

void ShuffleAnimationController::SpawnShine(const CellView& cell, BaseCellMemberView& member) {
  auto* tile = dynamic_cast<TileView*>(&member);
  if (!tile) return;
  // A tile that lands on a covered cell gets the fainter shine.
  const bool isCovered = cell.GetCellModel()->HasParent();
  const auto shine =
      _animationPool->SpawnAnimation(isCovered ? AnimationType::ShuffleShineFaded : AnimationType::ShuffleShine);
  tile->SetAnimation(*shine);
  shine->DespawnAfter(EffectSeconds, Clock::Unscaled);
}

// The two lists belong together by index, so there must be a new cell for every cell to return.
Task<> TileReturnAnimationController::Play(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells) {
  constexpr float Stagger = 0.01f;
  // Slot and new cell, from the left.
  std::vector<std::pair<int, int>> tiles;
  for (size_t index = 0; index < cellsToReturn.size(); ++index)
    tiles.emplace_back(cellsToReturn[index]->id, newCells[index]->id);
  // Pairs compare by slot id first, so an index in the sorted list serves as the socket number
  // from the left.
  std::ranges::sort(tiles);

  const int generation = _level->Generation();
  std::vector<Task<>> flights;
  // Goes from the rightmost tile to the left, and checks the generation before each start, so a
  // rebuild during the stagger launches no further tiles.
  for (int socket = static_cast<int>(tiles.size()) - 1; socket >= 0 && generation == _level->Generation(); --socket) {
    flights.push_back(TileAnim(tiles[socket].first, tiles[socket].second, socket));
    // There is no pause after the last start: three tiles are launched over 0.02 seconds.
    if (socket > 0) co_await Delay(Stagger);
  }
  KelvoLogger::Info("[TileReturnAnimationController] Play() - {0} tiles to return", tiles.size());
  co_await WhenAll(std::move(flights));
  KelvoLogger::Info("[TileReturnAnimationController] Play() - {0} tiles returned", tiles.size());
}

Task<> TileReturnAnimationController::TileAnim(int slot, int newCellId, int socketIndex) {
  constexpr float Duration = 0.26f;
  CellView& cell = GetCellViewFromCollectableArea(slot);
  TileView& tile = cell.GetMember()->GetNode().Get<TileView>();
  const auto dust = _animationPool->SpawnAnimation(AnimationType::MagicDust);
  // Ends what the tile was still doing, so that it does not compete with the flight.
  tile.StopMoving();
  tile.SetDefaultColor(true, CoverFadeDuration);
  tile.SetAnimation(*dust);
  dust->DespawnAfter(Duration + EffectSeconds, Clock::Unscaled);
  tile.GetNode().SetParent(_grid->LevelParent());
  // A lower socket is drawn higher, so tiles farther left pass over those to their right.
  tile.SetSortingOrder(TopSortingLayer - socketIndex);
  // The tray cell is empty from take-off, which is how closing the gaps knows that the slot is
  // free.
  cell.SetMemberViewOnly(nullptr);
  return _sockets->InsertTile(Ref(&tile), newCellId, socketIndex, Duration);
}

// Closes the gaps in one pass, keeping the order: with slots 0, 2 and 3 taken, the tiles end in 0,
// 1 and 2.
void TileReturnAnimationController::ShiftLeftToFillEmpty() {
  constexpr float SlideSeconds = 0.25f;
  int freeSlot = 0;
  for (int slot = 0; slot < _tray->CellCount(); ++slot) {
    BaseCellMemberView* member = _tray->GetCell(slot).GetMember();
    if (!member) continue;
    CellView& target = _tray->GetCell(freeSlot++);
    // Emptied before the target is filled, because for a tile that is already in place both are
    // the same cell, and the reverse order would remove it.
    _tray->GetCell(slot).SetMemberViewOnly(nullptr);
    target.SetPassiveMemberView(member);
    member->GetNode().Get<TileView>().SlideTo(target.GetNode().WorldPosition().x, SlideSeconds);
  }
}

Task<> MagicWandAnimationController::PlayWandAnim() {
  constexpr float WaveSeconds = 0.55f;
  // Kept after this task ends, since the wand is given back when the picked tiles have vanished.
  _wand = _animationPool->SpawnAnimation(AnimationType::MagicWand);
  AttachAtOrigin(_wand->GetNode(), _board->BlastParent());
  _wand->SetActive(true);
  _wand->GetNode().Get<Animator>().Play("WandAnim");
  co_await Delay(WaveSeconds);
}

// There are three places and three effects, so at most three tiles can be picked; a fourth makes
// the lookup of its place throw.
Task<> MagicWandAnimationController::Play(std::vector<SelectedCell> picks) {
  constexpr float VanishSeconds = 1;
  constexpr std::array Effects{AnimationType::MagicWandTileLeft, AnimationType::MagicWandTileMid,
                               AnimationType::MagicWandTileRight};
  const std::array Places{Vec2(Units(-1.56f), Units(2.5422f)), Vec2(0, Units(3.81f)),
                          Vec2(Units(1.56f), Units(2.5422f))};
  const int generation = _level->Generation();

  // From the left, so that their paths do not cross.
  std::vector<Ref<TileView>> tiles;
  for (const SelectedCell& pick : picks) tiles.emplace_back(&GetViewFromMemberId(pick.cell->Tile()->id));
  // After sorting, the index decides both the place and the effect, so the leftmost tile gets the
  // left one of each.
  std::ranges::stable_sort(tiles, {}, [](const Ref<TileView>& tile) { return tile->GetNode().WorldPosition().x; });
  std::vector<Task<>> rises;
  for (size_t index = 0; index < tiles.size(); ++index) rises.push_back(Rise(*tiles[index], Places.at(index)));
  co_await WhenAll(std::move(rises));
  if (generation != _level->Generation()) co_return;

  for (size_t index = 0; index < tiles.size(); ++index) {
    TileView& tile = *tiles[index];
    // The outer tiles are drawn one order above the middle one.
    tile.SetSortingOrder(TopSortingLayer + (Effects[index] == AnimationType::MagicWandTileMid ? 0 : 1));
    _animationPool->SpawnAnimation<MagicWandTileAnimation>(Effects[index])->Play(tile);
    // The tile outlives this coroutine: it is given back after 2 seconds, while the wait below
    // takes 1.
    Tweens::DelayedCall(tile, VanishSeconds + EffectSeconds, [&tile] { tile.Despawn(); });
  }
  co_await Delay(VanishSeconds);
  // After a rebuild the wand is back in its pool, or already waved by a later use.
  if (_wand && generation == _level->Generation()) std::exchange(_wand, nullptr)->Despawn();
}

Tween MagicWandAnimationController::Rise(TileView& tile, Vec2 place) {
  constexpr float CentreMoveDuration = 0.5f;
  tile.StopMoving();
  tile.SetDefaultColor(true, CoverFadeDuration);
  tile.SetIconStatus(true);
  // The order climbs gradually during the rise, so the tile passes over the others step by step
  // instead of jumping to the front.
  Tweens::Count(tile, tile.SortingOrder(), TopSortingLayer, CentreMoveDuration,
                [&tile](int64_t order) { tile.SetSortingOrder(static_cast<int>(order)); });
  tile.GetNode().SetParent(_grid->LevelParent());
  // Waits for half the rise and takes the other half, so it ends together with the move. The move
  // alone can therefore stand for the whole rise.
  Tweens::Scale(tile, GetTargetTileSize(), CentreMoveDuration / 2).SetDelay(CentreMoveDuration / 2);
  return Tweens::Move(tile, _board->GetNode().ToWorld(place), CentreMoveDuration);
}

void MagicWandAnimationController::UpdateCells(const std::vector<SelectedCell>& picks) {
  for (const SelectedCell& pick : picks) {
    // Picks that are not on the grid have no cell there to empty.
    if (pick.IsOnGrid()) GetCellViewFromGrid(pick.cell->id).SetPassiveMemberView(nullptr);
  }
}

Task<> SinglePlayerGameAnimationView::PlayExtraSlotAnim() {
  constexpr float AnimDuration = 0.5f;
  // The margin beside the tray shrinks with the root's scale. If the default width were 0.8 of the
  // screen, a scale of 0.5 would give 1 - 0.2 * 0.5 = 0.9.
  _tray->ShowExtraSlot(1 - (1 - CollectableAreaView::DefaultWidth / ScreenWidth) * RootScale());
  co_await Delay(AnimDuration);
}

}  // namespace Kelvo::Lumora::Game
