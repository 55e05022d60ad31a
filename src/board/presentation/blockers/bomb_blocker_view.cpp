/*
 * Shows a bomb's count, picks its idle clip and plays its explosion. Changes of count and colour
 * each store a flag and end in `PlayIdleAnim`, which derives the clip from the flags. Once the
 * bomb has exploded, that method does nothing until `ResetAnimations` clears `_hasExploded`.
 */
#include "board/presentation/blockers/bomb_blocker_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<BombBlockerView> Registration;

constexpr float BumpScale = 1.2f;
constexpr float BumpRise = 0.05f;
constexpr float BumpFall = 0.2f;
constexpr float CounterFadeDuration = 0.4f;
constexpr float TileHideDelay = 1;

}  // namespace

void BombBlockerView::SetData(const CellModel& cell) {
  BlockerView::SetData(cell);
  if (const auto* bomb = cell.Blocker<BombBlockerModel>()) SetCounter(bomb->counter);
}

void BombBlockerView::SetInactiveColor(bool animate, float duration) {
  BlockerView::SetInactiveColor(animate, duration);
  _isLit = false;
  PlayIdleAnim();
}

void BombBlockerView::SetDefaultColor(bool animate, float duration) {
  BlockerView::SetDefaultColor(animate, duration);
  _isLit = true;
  PlayIdleAnim();
}

void BombBlockerView::UpdateCounterAnim(int counter) {
  SetCounter(counter);
  // A bump still running is finished first, which leaves the scale at 1 for the new rise to 1.2
  // and the fall back.
  _bumpTween.Complete();
  _bumpTween = Tweens::Sequence(*this)
                   .Append(Tweens::Scale(_bump, BumpScale, BumpRise))
                   .Append(Tweens::Scale(_bump, 1.f, BumpFall));
}

void BombBlockerView::PlayExplosionAnim(Ref<TileView> tile) {
  // Without this, a later change of count or tint would replace the explosion clip with an idle
  // one.
  _hasExploded = true;
  GetNode().SetParent(_grid->ParticleParent());
  _picture->Play("animation");
  _blast->SetActive(true);
  _blast->Play("Bomb");
  Tweens::Fade(_counter->GetNode(), 0, CounterFadeDuration);
  if (tile) CallAfter(TileHideDelay, [tile] { tile->SetActive(false); });
}

void BombBlockerView::ResetAnimations() {
  BlockerView::ResetAnimations();
  _hasExploded = false;
  _blast->SetActive(false);
  _bump->SetScale(1);
  _counter->GetNode().SetAlpha(1);
}

void BombBlockerView::SetCounter(int counter) {
  _counter->SetCounter(counter);
  // A count of 2 gives "animationIdle"; 1 or less gives "animationIdleJumping".
  _isLastCount = counter <= 1;
  PlayIdleAnim();
}

void BombBlockerView::PlayIdleAnim() {
  if (_hasExploded) return;
  const std::string_view clip = _isLastCount ? "animationIdleJumping" : "animationIdle";
  // An unlit bomb stops its clip. A lit one starts a clip only if it is not the current one, so
  // repeated tints don't set it back to the beginning.
  if (!_isLit) {
    _picture->Stop();
  } else if (_picture->CurrentClip() != clip) {
    _picture->Play(clip);
  }
}

}  // namespace Kelvo::Lumora::Game
