/*
 * Flies tiles between the board and the tray. Move, GlueMove and ShiftMove share one course: they
 * work out a path, hand it to Fly, which adds scale and rotation, and end in CompleteMove, which
 * puts the tile into its slot and then reports. The flight handle carries slot, member and
 * callback along, so a shift can stop a flight and send it on to a new slot. In skip mode
 * MoveImmediately takes the place of the path. UndoMove goes the other way, on a timeline of its
 * own.
 */
#include "board/presentation/animation/move_animation_controller.h"

#include "engine/motion/tweens.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Game {
namespace {

// In board pixels a second.
constexpr float MoveSpeed = Units(28);
constexpr float UndoSpeed = Units(32);

constexpr float MinMoveDuration = 0.2f;
constexpr float MinGlueDuration = 0.35f;
constexpr float MinUndoDuration = 0.35f;
constexpr float FitDuration = 0.15f;
constexpr float SkipDuration = 1 / 60.f;

// A tapped tile swings the higher, the further it has to go sideways and the higher it lies on the board.
Vec2 MoveBend(Vec2 from, Vec2 to, float localY, float rootScale) {
  constexpr Vec2 GridSize = Units(10, 14);
  constexpr float MidPointMaxY = Units(2);
  constexpr float MidPointOffset = Units(1.25f);
  constexpr float Progress = 0.4f;

  const bool isDownward = to.y < from.y;
  const float widthShare = std::abs(to.x - from.x) / GridSize.x / rootScale;
  const float heightShare = (isDownward ? localY + GridSize.y : localY) / GridSize.y;
  // For a tile at (2, 3) with a local y of -7 that goes down to x = 7 at root scale 1, both shares
  // are 0.5 and the lift is -1.25 + 0.5 = -0.75 units, which puts the bend at (4, 2.25).
  const float lift = (isDownward ? -MidPointOffset : MidPointOffset) + widthShare * heightShare * MidPointMaxY;
  return {std::lerp(from.x, to.x, Progress), from.y + lift};
}

}  // namespace

MoveAnimationHandle MoveAnimationController::Move(int gridCellId, MoveAnimationHandle flight) {
  TileView& tile = TakeOff(gridCellId, flight.memberId);
  // Added to the cell's own order, so that tiles in flight together overlap as their cells do.
  tile.SetSortingOrder(GetCellViewFromGrid(gridCellId).SortingOrder() + TopSortingLayer);
  if (_skip->SkipMoveAnimation()) return MoveImmediately(std::move(flight));

  _audio->PlayTileTap();
  const Vec2 from = tile.GetNode().WorldPosition();
  const Vec2 to = SlotPosition(flight.slot);
  const Vec2 bend = MoveBend(from, to, tile.GetNode().LocalPosition().y, RootScale());
  const Tween path = Tweens::MoveAlong(tile, {bend, to}, FlightTime(from, to, MoveSpeed, MinMoveDuration));
  return Fly(std::move(flight), path.SetEase(Ease::InQuad), FitDuration);
}

MoveAnimationHandle MoveAnimationController::GlueMove(int gridCellId, MoveAnimationHandle flight) {
  constexpr Vec2 Bow = Units(0.75f, -2);

  TileView& tile = TakeOff(gridCellId, flight.memberId);
  tile.SetSortingOrder(TopSortingLayer);
  if (_skip->SkipMoveAnimation()) return MoveImmediately(std::move(flight));

  // It keeps drifting to the side on which the break has left it.
  const Vec2 from = tile.GetNode().WorldPosition();
  const Vec2 to = SlotPosition(flight.slot);
  const float side = DirectionBetween(GetCellViewFromGrid(gridCellId).GetNode().WorldPosition(), from).x;
  // The side runs from -1 to 1. At 1 the bend lies 0.75 units to the right, and 2 units down only
  // if the slot is lower than the tile.
  const Vec2 bend = from + Bow * Vec2(side, to.y < from.y ? 1 : 0);
  const Tween path = Tweens::MoveAlong(tile, {bend, to}, FlightTime(from, to, MoveSpeed, MinGlueDuration));
  return Fly(std::move(flight), path.SetEase(Ease::InQuad), FitDuration);
}

MoveAnimationHandle MoveAnimationController::ShiftMove(MoveAnimationHandle flight, int shift) {
  constexpr float CurveAnimationMinDistance = Units(7);
  constexpr float CoastDistance = Units(3.5f);
  constexpr float TurnShare = 0.25f;
  constexpr float RefitDuration = 0.05f;

  // Stopping skips the completion, which the new flight inherits and runs for the new slot.
  flight.Stop();
  const Vec2 oldTarget = SlotPosition(flight.slot);
  flight.slot += shift;
  if (_skip->SkipMoveAnimation()) return MoveImmediately(std::move(flight));

  TileView& tile = GetViewFromMemberId(flight.memberId);
  const Vec2 from = tile.GetNode().WorldPosition();
  const Vec2 to = SlotPosition(flight.slot);
  // No minimum here: the tile is already moving, and one would slow it down close to its slot.
  const float duration = FlightTime(from, to, MoveSpeed, 0);
  // From far away it heads for its old slot a little longer before it bends to the new one.
  const bool isFar = std::abs(to.y - from.y) / RootScale() > CurveAnimationMinDistance;
  // In units at root scale 1: from (0, 10), with the old slot at (0, 0) and the new one at (2, 0),
  // the point ahead is (0, 6.5) and the bend (0.5, 6.5).
  const Vec2 ahead = from + CoastDistance * DirectionBetween(from, oldTarget);
  const Tween path = isFar ? Tweens::MoveAlong(tile, {{std::lerp(ahead.x, to.x, TurnShare), ahead.y}, to}, duration)
                           : Tweens::Move(tile, to, duration);
  return Fly(std::move(flight), path.SetEase(Ease::Linear), RefitDuration);
}

void MoveAnimationController::UndoMove(const CellModel& gridCell, int slot, int memberId,
                                       std::function<void()> onComplete) {
  constexpr Vec2 BendProgress{0.7f, 0.5f};
  constexpr float Swell = 1.2f;
  constexpr float CoverDuration = 0.1f;

  TileView& tile = GetViewFromMemberId(memberId);
  CellView& cell = GetCellViewFromGrid(gridCell.id);
  tile.StopMoving();
  GetCellViewFromCollectableArea(slot).SetMemberView(nullptr);
  cell.SetMemberView(&tile);
  tile.SetSortingOrder(TopSortingLayer);
  tile.GetNode().SetParent(_grid->LevelParent());

  const Vec2 from = tile.GetNode().WorldPosition();
  const Vec2 to = cell.GetNode().WorldPosition();
  const float duration = FlightTime(from, to, UndoSpeed, MinUndoDuration);
  // The cell's model is read late in the flight and has to outlive it. As a flight lasts at least
  // 0.35 s, this runs at 0.25 s or later, never at a negative time.
  const auto coverChildren = [this, &gridCell] {
    for (const int child : gridCell.children) GetCellViewFromGrid(child).DisableView(true, CoverDuration);
  };
  Tweens::Sequence(tile)
      .Append(Tweens::MoveAlong(tile, {glm::mix(from, to, BendProgress), to}, duration))
      .Join(Tweens::Scale(tile, Swell, duration / 2))
      .Insert(duration / 2, Tweens::Scale(tile, 1.f, duration / 2))
      .InsertCallback(duration - CoverDuration, coverChildren)
      .OnComplete([&tile, &cell, onComplete = std::move(onComplete)] {
        AttachAtOrigin(tile.GetNode(), cell.GetNode());
        tile.SetSortingOrder(0);
        onComplete();
      });
}

TileView& MoveAnimationController::TakeOff(int gridCellId, int memberId) {
  EnableChildrenViews(_level->GetCellModel(gridCellId));
  GetCellViewFromGrid(gridCellId).SetMemberView(nullptr);
  TileView& tile = GetViewFromMemberId(memberId);
  // A quick player takes a tile that a booster is still bringing in.
  Tweens::Kill(tile);
  // The view and its node are separate targets for tweens. One left running on either would pull
  // against the new flight.
  Tweens::Kill(tile.GetNode());
  tile.GetNode().SetParent(_grid->LevelParent());
  return tile;
}

Vec2 MoveAnimationController::SlotPosition(int slot) const { return _tray->GetCellViewPosition(slot); }

float MoveAnimationController::FlightTime(Vec2 from, Vec2 to, float speed, float atLeast) const {
  // World distance over root scale gives board pixels. A tapped tile's 14 units take 0.5 s; 2.8
  // units would take 0.1 s and are stretched to 0.2 s.
  return std::fmax(glm::distance(from, to) / RootScale() / speed, atLeast);
}

MoveAnimationHandle MoveAnimationController::Fly(MoveAnimationHandle flight, const Tween& path, float fitDuration) {
  TileView& tile = GetViewFromMemberId(flight.memberId);
  flight.animation = Tweens::Sequence(tile)
                         .Append(path)
                         .Join(Tweens::Scale(tile, GetTargetTileSize(), fitDuration))
                         .Join(Tweens::Rotate(tile, 0, fitDuration))
                         .OnComplete([this, flight] { CompleteMove(flight); });
  return flight;
}

MoveAnimationHandle MoveAnimationController::MoveImmediately(MoveAnimationHandle flight) {
  PutIntoSlot(flight);
  TileView& tile = GetViewFromMemberId(flight.memberId);
  // The completion waits for about a frame, so that the caller has stored the handle by then and a
  // shift can still stop it.
  flight.animation = Tweens::DelayedCall(tile, SkipDuration, [this, flight] { CompleteMove(flight); }).SetUnscaled();
  return flight;
}

void MoveAnimationController::PutIntoSlot(const MoveAnimationHandle& flight) {
  TileView& tile = GetViewFromMemberId(flight.memberId);
  CellView& slot = GetCellViewFromCollectableArea(flight.slot);
  slot.SetPassiveMemberView(&tile);
  AttachAtOrigin(tile.GetNode(), slot.GetNode());
  tile.SetSortingOrder(0);
}

void MoveAnimationController::CompleteMove(const MoveAnimationHandle& flight) {
  // The tile has to be in its slot before the report, as that may start a blast at once, which
  // takes its tiles from the slots.
  PutIntoSlot(flight);
  flight.onComplete();
}

}  // namespace Kelvo::Lumora::Game
