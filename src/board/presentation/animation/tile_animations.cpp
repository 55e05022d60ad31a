/*
 * Plays pooled effects on tiles and sends them back to their pool, by a timer or by a direct
 * `Despawn`. `Despawn` first undoes the link to the tile and then calls the pool's callback. The
 * blast gives up its tile as well.
 */
#include "board/presentation/animation/tile_animations.h"

#include "board/presentation/views/grid_view.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TileAnimationBase, TileBlastAnimation, BombDefuseAnimation, GlueBreakAnimation,
                       GlueBreakParticleAnimation, MagicWandTileAnimation>
    Registration;

constexpr float BombDefuseDuration = 0.25f;
constexpr float GlueBreakDuration = 0.3f;
constexpr float GlueBreakLinger = 1;

}  // namespace

void TileAnimationBase::Despawn() {
  // Each member is emptied before its old value is used, so a second call finds nothing to do.
  if (_tile) std::exchange(_tile, nullptr)->ResetAnimation(AnimatorController());
  if (const auto despawn = std::exchange(onDespawn, nullptr)) despawn();
}

void TileAnimationBase::DespawnAfter(float seconds, Clock clock) {
  Tweens::DelayedCall(*this, seconds, [this] { Despawn(); }).SetUnscaled(clock == Clock::Unscaled);
}

void TileBlastAnimation::Despawn() {
  // The base call clears `_tile`, so the tile is held here beforehand.
  const Ref<TileView> tile = _tile.Lock();
  TileAnimationBase::Despawn();
  if (tile) tile->Despawn();
}

void BombDefuseAnimation::Play(int count) {
  _counter->SetText(std::to_string(count));
  SetActive(true);
  DespawnAfter(BombDefuseDuration);
}

Task<> GlueBreakAnimation::Play(Ref<TileView> leftTile, Ref<TileView> rightTile) {
  leftTile->StopMoving();
  rightTile->StopMoving();
  AttachAtOrigin(leftTile->GetNode(), *_leftTileParent);
  AttachAtOrigin(rightTile->GetNode(), *_rightTileParent);
  // The tiles leave the effect's nodes after 0.3 s, and the task ends then; the effect itself
  // stays out for 1 s more of unscaled time.
  return Tweens::DelayedCall(*this, GlueBreakDuration, [this, leftTile, rightTile] {
    leftTile->GetNode().SetParent(_grid->LevelParent());
    rightTile->GetNode().SetParent(_grid->LevelParent());
    DespawnAfter(GlueBreakLinger, Clock::Unscaled);
  });
}

void GlueBreakParticleAnimation::Play(bool isRightTile) {
  _leftParticle->SetActive(!isRightTile);
  _rightParticle->SetActive(isRightTile);
}

}  // namespace Kelvo::Lumora::Game
