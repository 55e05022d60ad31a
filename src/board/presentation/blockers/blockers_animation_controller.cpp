/*
 * Turns the rules' decisions about blockers into calls on the views of the cells concerned.
 * `ViewOf` finds the view by cell and kind, `ModelOf` the matching blocker model. A method that
 * needs both reads the count or stage from the model, which must therefore be up to date before
 * the call. `Track` and `StayBusyFor` fill `_inProgress`, and `AwaitAnims` waits until no tween in
 * it is active.
 */
#include "board/presentation/blockers/blockers_animation_controller.h"

#include "board/model/level_model.h"
#include "board/presentation/blockers/bomb_blocker_view.h"
#include "board/presentation/blockers/chain_blocker_view.h"
#include "board/presentation/blockers/frog_blocker_view.h"
#include "board/presentation/blockers/glue_blocker_view.h"
#include "board/presentation/blockers/grass_blocker_view.h"
#include "board/presentation/blockers/ice_blocker_view.h"
#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::Game {
namespace {

// How long each holds back the end of a level.
constexpr float ChainBreakWait = 1 / 6.f;
constexpr float DefuseWait = 0.25f;
// Longer than the 1 s after which the bomb's view hides the tile, so the tile is hidden before
// this wait is over.
constexpr float ExplosionWait = 1.5f;

constexpr float RespawnDuration = 0.35f;

}  // namespace

template <class View>
View* BlockersAnimationController::ViewOf(int cellId) const {
  return FindBlockerView<View>(*_grid, cellId);
}

template <class Model>
const Model* BlockersAnimationController::ModelOf(int cellId) const {
  return _level->GetCellModel(cellId).Blocker<Model>();
}

TileView* BlockersAnimationController::TileOf(int cellId) const {
  // The model's tile decides. Only when the model has none is the cell's view asked for the member
  // it still holds, which gives null if that is empty or not a tile.
  const TileModel* tile = _level->GetCellModel(cellId).Tile();
  return tile ? _grid->GetTileView(tile->id) : dynamic_cast<TileView*>(GetCellViewFromGrid(cellId).GetMember());
}

Tween BlockersAnimationController::Track(Tween animation) {
  // Ended tweens are dropped whenever a new one comes in, so the list does not grow through a
  // level.
  std::erase_if(_inProgress, std::not_fn(&Tween::IsActive));
  return _inProgress.emplace_back(std::move(animation));
}

void BlockersAnimationController::StayBusyFor(float seconds) {
  // The sequence moves nothing; it is just a tween that stays active for the given unscaled time.
  Track(Tweens::Sequence(*this).AppendInterval(seconds).SetUnscaled());
}

Task<> BlockersAnimationController::AwaitAnims() {
  // The list is read anew at each test, so an animation tracked during the wait prolongs it.
  return WaitUntil([this] { return std::ranges::none_of(_inProgress, &Tween::IsActive); });
}

void BlockersAnimationController::BlockerSelect(int cellId) {
  if (auto* blocker = ViewOf<BaseBlockerView>(cellId)) blocker->Select(cellId);
}

void BlockersAnimationController::FadeOutBlocker(int cellId) {
  if (auto* blocker = ViewOf<BaseBlockerView>(cellId)) blocker->FadeOut();
}

void BlockersAnimationController::BreakIceStage(int cellId) {
  auto* ice = ViewOf<IceBlockerView>(cellId);
  const auto* model = ModelOf<IceBlockerModel>(cellId);
  if (ice && model) ice->SetStage(model->currentStage);
}

void BlockersAnimationController::BreakChain(int cellId) {
  // 1/6 s covers the snap of the chain at 0.15 s, but not the whole break, which runs until 5/6 s.
  // The wait starts even if there is no chain view.
  StayBusyFor(ChainBreakWait);
  if (auto* chain = ViewOf<ChainBlockerView>(cellId)) chain->Break(cellId);
}

void BlockersAnimationController::FadeOutBreakChain(int cellId) {
  if (auto* chain = ViewOf<ChainBlockerView>(cellId)) chain->FadeOutBreakChain();
}

void BlockersAnimationController::GlueComplete(int cellId) {
  if (auto* glue = ViewOf<GlueBlockerView>(cellId)) glue->Complete();
}

void BlockersAnimationController::UpdateBombCounter(int cellId) {
  auto* bomb = ViewOf<BombBlockerView>(cellId);
  const auto* model = ModelOf<BombBlockerModel>(cellId);
  if (bomb && model) bomb->UpdateCounterAnim(model->counter);
}

void BlockersAnimationController::DefuseBomb(int cellId) {
  StayBusyFor(DefuseWait);
  auto* bomb = ViewOf<BombBlockerView>(cellId);
  const auto* model = ModelOf<BombBlockerModel>(cellId);
  if (!bomb || !model) return;
  bomb->SetActive(false);
  TileView* tile = TileOf(cellId);
  if (!tile) return;
  const auto effect = _animationPool->SpawnAnimation<BombDefuseAnimation>(AnimationType::BombDefuse);
  // The effect is hung on the tile before `Play` activates it and starts its 0.25 s timer; through
  // that link `Despawn` takes the clips off again.
  tile->SetAnimation(*effect);
  effect->Play(model->counter);
}

void BlockersAnimationController::ExplodeBomb(int cellId) {
  StayBusyFor(ExplosionWait);
  if (auto* bomb = ViewOf<BombBlockerView>(cellId)) bomb->PlayExplosionAnim(TileOf(cellId));
}

void BlockersAnimationController::RespawnTileForBomb(int cellId) {
  auto* bomb = ViewOf<BombBlockerView>(cellId);
  TileView* tile = TileOf(cellId);
  if (!bomb || !tile) return;
  // This has to come after the explosion has hidden the tile, 1 s in; any earlier, that delayed
  // call would hide the tile again. `AwaitAnims` waits longer than that.
  bomb->SetActive(false);
  tile->SetActive(true);
  Tweens::Scale(tile, 1.f, RespawnDuration).From(0.f);
}

void BlockersAnimationController::GrassUpdateStage(int cellId) {
  auto* grass = ViewOf<GrassBlockerView>(cellId);
  const auto* model = ModelOf<GrassBlockerModel>(cellId);
  if (grass && model) grass->UpdateStage(model->currentStage);
}

void BlockersAnimationController::GrassCompleteStage(int stage, int cellId) {
  if (auto* grass = ViewOf<GrassBlockerView>(cellId)) grass->CompleteStage(stage);
}

void BlockersAnimationController::FadeOutCompleteGrass(int cellId) {
  if (auto* grass = ViewOf<GrassBlockerView>(cellId)) grass->FadeOutComplete();
}

Task<> BlockersAnimationController::FrogJump(int sourceCellId, int targetCellId) {
  auto* frog = ViewOf<FrogBlockerView>(sourceCellId);
  // Without a frog view the task is complete at once, so the caller can await either result.
  return frog ? Track(frog->MoveToCell(sourceCellId, targetCellId)).AsTask() : Completed();
}

void BlockersAnimationController::FrogExit(int cellId) {
  if (auto* frog = ViewOf<FrogBlockerView>(cellId)) frog->Exit();
}

void BlockersAnimationController::FadeOutCompleteFrog(int cellId) {
  if (auto* frog = ViewOf<FrogBlockerView>(cellId)) frog->FadeOutComplete();
}

}  // namespace Kelvo::Lumora::Game
