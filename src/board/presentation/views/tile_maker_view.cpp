/*
 * Runs the animator clips of a tile maker and keeps its count text, tint and spawn cell in step
 * with them. Pushing a tile out and pulling one back both start a clip, schedule the new count at
 * a fixed delay and wait before touching the spawn cell. That cell is looked up by the id that
 * SetData stores, so SetData has to run before either flow. A count change or tint that is still
 * pending is held in its own tween, so that a newer one can replace it.
 */
#include "board/presentation/views/tile_maker_view.h"

#include "board/model/level_model.h"
#include "board/presentation/views/grid_view.h"
#include "board/presentation/views/tile_view.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TileMakerView> Registration;

// These follow the clips of the template.
constexpr float SpawnDuration = 0.39f;
constexpr float SpawnCountDelay = SpawnDuration / 2;
constexpr float EatDuration = 25 / 60.f;
// About 0.57 s, which is later than EatDuration (about 0.42 s): the count changes roughly 0.15 s
// after EatCurrentTile has ended.
constexpr float EatCountDelay = 34 / 60.f;
constexpr float HideDuration = 1;
constexpr float RespawnDuration = 0.4f;

}  // namespace

void TileMakerView::PrepareToShow() {
  BaseCellMemberView::PrepareToShow();
  GetAnimator().Rebind();
}

void TileMakerView::SetData(int tileCount, int spawnCellId) {
  _spawnCellId = spawnCellId;
  _count->SetText(std::to_string(tileCount));
}

void TileMakerView::UpdateCountText(int tileCount, float delay) {
  // An older count still waiting for its delay would otherwise fire later and overwrite the newer
  // one.
  _countTween.Kill();
  _countTween = Tweens::DelayedCall(*this, delay, [this, tileCount] {
                  _count->SetText(std::to_string(tileCount));
                }).SetUnscaled();
}

void TileMakerView::SetStatus(bool isActive, bool animate, float duration) {
  _statusTween.Kill();
  TintTo(InactiveTileColor.WithAlpha(isActive ? 0 : 1), animate, duration);
  const Color countColor = isActive ? DefaultTileColor : InactiveTileColor;
  if (animate) {
    // During an animated change Status() keeps reporting the old value; it turns only when the
    // tint completes.
    _statusTween = Tweens::Tint(_count, countColor, duration).OnComplete([this, isActive] { _status = isActive; });
  } else {
    _count->SetColor(countColor);
    _idleFx->SetActive(isActive);
    _status = isActive;
  }
}

// Compares the level's generation before and after the delay. A rebuild does not shorten the wait,
// it only turns the result to false.
Task<bool> TileMakerView::Wait(float seconds) {
  const int generation = _level->Generation();
  co_await Delay(seconds);
  co_return generation == _level->Generation();
}

void TileMakerView::Select() { GetAnimator().SetTrigger("Click"); }

Task<> TileMakerView::SpawnNextTile(int memberId, int data, int remainingTileCount) {
  const Ref<TileView> tile = &_grid->SpawnTile(*_spawnParent, memberId, data);
  GetAnimator().SetTrigger("Spawn");
  UpdateCountText(remainingTileCount, SpawnCountDelay);
  if (!co_await Wait(SpawnDuration)) co_return;

  // A tap that did not come from the pointer may have taken the tile already.
  if (tile->GetNode().Parent() == _spawnParent.Get()) {
    CellView& cell = _grid->GetCellView(_spawnCellId);
    AttachAtOrigin(tile->GetNode(), cell.GetNode());
    cell.SetMemberView(tile.Get());
  }
  GetAnimator().SetTrigger("Idle");
}

Task<> TileMakerView::EatCurrentTile(int memberId, int newTileCount) {
  AttachAtOrigin(_grid->memberViews.at(memberId)->GetNode(), *_spawnParent);
  UpdateCountText(newTileCount, EatCountDelay);
  GetAnimator().SetTrigger("Eat");
  // After a rebuild the stored id may belong to another board's cell, so the cell is cleared only
  // if the generation still matches.
  if (co_await Wait(EatDuration)) _grid->GetCellView(_spawnCellId).SetMemberView(nullptr);
}

Task<> TileMakerView::HideView(int cellId) {
  _grid->GetCellView(cellId).DisableCollider();
  GetAnimator().SetTrigger("Destroy");
  return Delay(HideDuration);
}

Task<> TileMakerView::Respawn() {
  // A Destroy trigger that is still pending must not fire after the maker has come back.
  GetAnimator().ResetTrigger("Destroy");
  GetAnimator().SetTrigger("Respawn");
  return Delay(RespawnDuration);
}

}  // namespace Kelvo::Lumora::Game
