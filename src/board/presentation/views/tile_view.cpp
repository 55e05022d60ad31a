/*
 * Moves a tile between its cell, the layer above it and the tray, and plays the clips and effects
 * lent to it. Lifts, drops and slides share one movement tween, and each kills the one before it
 * starts. The select and unselect methods extend the sequence that Lift or Drop has just stored,
 * so stopping the movement also stops the scaling and the pending change of sorting order. A
 * lifted tile hangs beside its cell and a dropped one inside it, which is why their target heights
 * differ.
 */
#include "board/presentation/views/tile_view.h"

#include "board/presentation/animation/tile_animations.h"
#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/sprite_atlas_cache.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TileView> Registration;

constexpr float LiftHeight = Units(0.275f);
constexpr float LiftScale = 1.075f;
constexpr float LiftDuration = 0.15f;
constexpr float DropDuration = 0.1f;
// A rising tile at first clears only its neighbour, and comes to the very top after a pause.
constexpr int LiftOrderOffset = 3;
// The tile reaches the top layer 0.15 + 0.09 = 0.24 s after the press.
constexpr float LiftPause = 0.09f;
constexpr float DropPause = 0.06f;

}  // namespace

void TileView::PrepareToShow() {
  BaseCellMemberView::PrepareToShow();
  SetIconStatus(true);
}

void TileView::SetIconStatus(bool status) {
  // With its icon, a tile whose asset name is Rose shows the sprite Rose_Full.
  Background().SetSprite(_sprites->GetSprite(status ? AssetName() + "_Full" : SpriteAtlasCache::BlankTile));
}

Tween TileView::Lift(CellView& cell) {
  SetSortingOrder(cell.SortingOrder() + LiftOrderOffset);
  GetNode().SetParent(cell.GetNode().Parent());
  StopMoving();
  // The tile is now a sibling of the cell, so the height is counted from the cell's own position.
  // In Drop the cell is the parent again and the target is simply 0.
  const float height = cell.GetNode().LocalPosition().y + LiftHeight;
  return _movement = Tweens::Sequence(*this).Append(Tweens::LocalMoveY(*this, height, LiftDuration));
}

Tween TileView::Drop(CellView& cell) {
  GetNode().SetParent(cell.GetNode());
  StopMoving();
  return _movement = Tweens::Sequence(*this).Append(Tweens::LocalMoveY(*this, 0, DropDuration));
}

SelectAnimationHandle TileView::PlaySelectedAnimation(CellView& cell) {
  Lift(cell).Join(Tweens::Scale(*this, LiftScale, LiftDuration)).AppendInterval(LiftPause).AppendCallback([this] {
    SetSortingOrder(TopSortingLayer);
  });
  return {{_movement}, &cell, this};
}

void TileView::PlayUnselectedAnimation(CellView& cell) {
  Drop(cell).Join(Tweens::Scale(*this, 1.f, LiftDuration)).AppendInterval(DropPause).AppendCallback([this] {
    SetSortingOrder(0);
  });
}

// The cell must have a blocker, since the glue is used without a check.
SelectAnimationHandle TileView::PlayGlueSelectedAnimation(CellView& cell) {
  const Ref<BaseBlockerView> glue = cell.GetBlocker();
  const Tween lift = Lift(cell);
  // Lift has already raised the tile's order and changed its parent. Read before it, both values
  // would leave the glue behind in the cell.
  glue->SetSortingOrder(SortingOrder() + BaseBlockerView::RestingOrder);
  glue->GetNode().SetParent(GetNode().Parent());
  lift.Join(Tweens::LocalMoveY(glue, cell.GetNode().LocalPosition().y + LiftHeight, LiftDuration))
      .AppendInterval(LiftPause)
      .AppendCallback([this, glue] {
        SetSortingOrder(TopSortingLayer);
        glue->SetSortingOrder(TopSortingLayer + BaseBlockerView::RestingOrder);
      });
  return {{lift}, &cell, this};
}

void TileView::PlayGlueUnselectedAnimation(CellView& cell) {
  const Ref<BaseBlockerView> glue = cell.GetBlocker();
  glue->GetNode().SetParent(cell.GetNode());
  // The glue's move is joined to the tile's sequence, so both stop together when the movement is
  // killed.
  Drop(cell).Join(Tweens::LocalMoveY(glue, 0, DropDuration)).AppendInterval(DropPause).AppendCallback([this, glue] {
    SetSortingOrder(0);
    glue->SetSortingOrder(BaseBlockerView::RestingOrder);
  });
}

Tween TileView::SlideTo(float worldX, float duration) {
  StopMoving();
  return _movement = Tweens::MoveX(*this, worldX, duration);
}

void TileView::SetAnimation(TileAnimationBase& animation) {
  animation.SetTileView(*this);
  AttachAtOrigin(animation.GetNode(), *_animationParent);
  // An effect without clips leaves the animator as it was.
  if (auto clips = animation.AnimatorController()) SetAnimationController(std::move(clips));
  animation.SetActive(true);
}

void TileView::SetAnimationController(std::shared_ptr<const ClipSet> clips) {
  GetAnimator().SetClips(std::move(clips));
  GetAnimator().SetEnabled(true);
  GetAnimator().Rebind();
}

void TileView::ResetAnimation() {
  GetAnimator().SetClips(nullptr);
  GetAnimator().SetEnabled(false);
}

void TileView::ResetAnimation(const std::shared_ptr<const ClipSet>& clips) {
  // If effect A lent its clips and effect B has since replaced them, a late reset by A finds other
  // clips and leaves those of B playing.
  if (GetAnimator().Clips() == clips) ResetAnimation();
}

void TileView::OnDespawned() {
  for (const Ref<TileAnimationBase>& effect : _animationParent->FindAll<TileAnimationBase>(true)) effect->Despawn();
  // A tile taken from the pool again must not start with the clips of its last use.
  ResetAnimation();
}

}  // namespace Kelvo::Lumora::Game
