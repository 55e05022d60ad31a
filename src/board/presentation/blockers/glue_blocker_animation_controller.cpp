/*
 * Keeps handles to the tiles that a press has lifted, and uses them up when the pair is either
 * dropped or broken. Breaking stops the lift, hides the glue on both cells, and then, unless moves
 * are skipped, sheds drops from both tiles and returns the effect that pulls them apart.
 */
#include "board/presentation/blockers/glue_blocker_animation_controller.h"

#include "board/model/level_model.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr float EffectLifetime = 1;

}  // namespace

void GlueBlockerAnimationController::GlueSelect(int cellId) {
  for (CellView* cell : CellsOfPair(cellId)) {
    if (auto* tile = dynamic_cast<TileView*>(cell->GetMember()))
      _lifted.push_back(tile->PlayGlueSelectedAnimation(*cell));
  }
}

void GlueBlockerAnimationController::GlueUnselect() {
  // Taking the whole list out leaves it empty for the next press, whichever tiles are still in
  // place.
  for (const SelectAnimationHandle& handle : std::exchange(_lifted, {})) {
    // A booster or a new level may have taken the tile while the pointer was down.
    if (handle.tile.Get() == handle.cell->GetMember() && handle.cell->GetBlocker())
      handle.tile->PlayGlueUnselectedAnimation(*handle.cell);
  }
}

Task<> GlueBlockerAnimationController::BreakGlue(int cellId, int leftMemberId, int rightMemberId) {
  for (const SelectAnimationHandle& handle : std::exchange(_lifted, {})) handle.Stop();
  const std::array<CellView*, 2> cells = CellsOfPair(cellId);
  for (const CellView* cell : cells) cell->GetBlocker()->SetActive(false);
  // With moves skipped, hiding the glue is the whole of the work, and the task is already
  // complete.
  if (_skip->SkipMoveAnimation()) return Completed();

  _audio->PlayTileTap();
  TileView& left = GetViewFromMemberId(leftMemberId);
  TileView& right = GetViewFromMemberId(rightMemberId);
  ShedDrops(left, false);
  ShedDrops(right, true);
  for (CellView* cell : cells) {
    cell->DisableCollider();
    cell->GetBlocker()->Despawn();
  }

  const auto effect = _animationPool->SpawnAnimation<GlueBreakAnimation>(AnimationType::GlueBreak);
  AttachAtOrigin(effect->GetNode(), _grid->LevelParent());
  effect->GetNode().SetWorldPosition(left.GetNode().WorldPosition());
  effect->SetActive(true);
  return effect->Play(&left, &right);
}

std::array<CellView*, 2> GlueBlockerAnimationController::CellsOfPair(int cellId) const {
  // Dereferenced without a test: the cell must still carry its glue in the model when this is
  // called.
  const auto& glue = *_level->GetCellModel(cellId).Blocker<GlueBlockerModel>();
  return {&GetCellViewFromGrid(glue.leftCellId), &GetCellViewFromGrid(glue.rightCellId)};
}

void GlueBlockerAnimationController::ShedDrops(TileView& tile, bool isRightTile) {
  const auto drops = _animationPool->SpawnAnimation<GlueBreakParticleAnimation>(AnimationType::GlueBreakParticle);
  drops->Play(isRightTile);
  tile.SetAnimation(*drops);
  // Runs on unscaled time, so the drops go back after one second even when the game's time is
  // slowed.
  drops->DespawnAfter(EffectLifetime, Clock::Unscaled);
}

}  // namespace Kelvo::Lumora::Game
