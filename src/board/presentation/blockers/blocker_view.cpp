/*
 * Gives blockers their shared tint, fade, shake, delayed call and burst. Tint, fade and shake each
 * keep their latest tween in a field, and a new request ends the old one first, so that the two
 * don't compete for the same value. `PrepareForReuse` goes through the virtual `ResetAnimations`,
 * so a subclass's own clean-up runs too.
 */
#include "board/presentation/blockers/blocker_view.h"

#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr float ShakeDuration = 0.1f;
constexpr ShakeOptions RefusalShake{.strength = Units(0.05f), .vibrato = 25};
constexpr int ShakeLoops = 2;

}  // namespace

void BlockerView::PrepareForReuse() {
  ResetAnimations();
  BaseBlockerView::PrepareForReuse();
}

void BlockerView::ResetAnimations() {
  _picture->SetActive(true);
  _picture->GetNode().SetAlpha(1);
  _picture->Rebind();
}

void BlockerView::TintTo(Color color, bool animate, float duration) {
  // Needed for the immediate colour too, which a running tween would overwrite.
  _colorTween.Kill();
  if (animate) {
    _colorTween = Tweens::Tint(_picture, color, duration);
  } else {
    _picture->SetColor(color);
  }
}

Tween BlockerView::FadeTo(float alpha, float duration) {
  _fadeTween.Kill();
  return _fadeTween = Tweens::Fade(_picture->GetNode(), alpha, duration);
}

Tween BlockerView::CallAfter(float seconds, std::function<void()> callback) {
  return Tweens::DelayedCall(*this, seconds, std::move(callback)).SetUnscaled();
}

void BlockerView::Refuse(std::function<void(Vec2)> setOffset) {
  // Completed, not killed: the old shake ends at an offset of zero, so nothing is left displaced.
  _shakeTween.Complete();
  _shakeTween = Tweens::Shake(*this, ShakeDuration, RefusalShake, std::move(setOffset)).SetLoops(ShakeLoops);
}

void BlockerView::ShakeCell(int cellId) {
  const Ref<CellView> cell = &_grid->GetCellView(cellId);
  // The rest position comes from the model, since the node may still be displaced by a shake that
  // `Refuse` has yet to complete.
  Refuse([cell, rest = cell->GetCellModel()->pos](Vec2 offset) { cell->GetNode().SetLocalPosition(rest + offset); });
}

void BlockerView::PlayBurst(Node& burst, float duration) {
  burst.SetParent(_grid->ParticleParent());
  burst.SetActive(true);
  CallAfter(duration, [&burst] { burst.SetActive(false); });
}

void BlockerView::TakeBack(Node& node) {
  node.SetActive(false);
  AttachAtOrigin(node, GetNode());
}

}  // namespace Kelvo::Lumora::Game
