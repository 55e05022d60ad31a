/*
 * Shows progress as a picture cropped by a mask, with a count and an icon at its end. `Init` sets
 * the starting value and the goal that later steps are measured against. The particle component
 * throws sparks, waits for the first to land and then starts `UpdateProgress`, so the fill seems
 * to be pushed by them. Hits shake the target through the bar's hit animation.
 */
#include "board/session/level_end/level_progress_bar_view.h"

#include <cmath>

#include "board/presentation/particles/lumora_particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelProgressBarView, ProgressBarParticleAnimation, ProgressBarCompleteAnimation> Registration;

constexpr float AnimationDuration = 0.3f;
// The share of a step after which the fill seems to touch the icon.
constexpr float BounceMoment = 0.85f;
constexpr int SparkCount = 20;

}  // namespace

void LevelProgressBarView::Configure(const Attributes& attributes) {
  SetFillLength(attributes.GetFloat("fill-length", _fillLength));
  _fillCompletePercentage = attributes.GetFloat("fill-complete", _fillCompletePercentage);
  _playsBounceOnFill = attributes.GetBool("bounce-on-fill");
}

// Stores `_max` before the fill is worked out, because `GetFillPercentage` divides by it.
void LevelProgressBarView::Init(int current, int max) {
  _current = current;
  _max = max;
  SetFillAmount(GetFillPercentage(current));
  SetText(current, max);
}

// Brings back the icon that `HideIcon` switched off, and leaves the bar transparent for the fade
// in `Show`.
void LevelProgressBarView::PrepareForReuse() {
  SetActive(false);
  _icon->SetActive(true);
  GetNode().SetAlpha(0);
}

void LevelProgressBarView::Show() {
  SetActive(true);
  Tweens::Scale(*this, 1.f, AnimationDuration).From(0.8f).SetEase(Ease::OutBack);
  Tweens::Fade(*this, 1, AnimationDuration).From(0.f);
}

void LevelProgressBarView::HideBar(float duration) {
  // The node is switched off when the shrinking ends, so the fade of the same length can be seen.
  Tweens::Scale(*this, 0.65f, duration).SetEase(Ease::Linear).OnComplete([this] { SetActive(false); });
  Tweens::Fade(*this, 0, duration);
}

// Moves fill and count together along a share of the goal. With a fill-complete of 0.9, a step
// from 2 to 3 of 5 takes the share from 0.4 to 0.6 and the fill from 0.36 to 0.54. The step from 4
// to 5 ends at 0.9, and the closing call then sets it to 1.
Task<> LevelProgressBarView::UpdateProgress(int delta, int current, int max) {
  const int reached = current + delta;
  const auto goal = static_cast<float>(_max);
  const auto show = [this, max](float share) {
    SetFillAmount(_fillCompletePercentage * share);
    SetText(static_cast<int>(std::nearbyint(static_cast<float>(max) * share)), max);
  };
  // Two running steps would both set the mask's width, so the older one stops first.
  _step.Kill();
  _step = Tweens::Value(*this, _current / goal, (_current + delta) / goal, AnimationDuration, show);
  _step.OnComplete([this, reached, max] {
    SetFillAmount(GetFillPercentage(reached));
    SetText(reached, max);
  });
  if (reached == max && _playsBounceOnFill) {
    // Times the bounce to the moment when the fill seems to touch the icon. With a fill-complete
    // of 0.9 that is 0.9 * 0.3 * 0.85, about 0.23 s after the start.
    After(
        _fillCompletePercentage * AnimationDuration * BounceMoment, [this] { PlayIconBounceAnim(); }, Clock::Unscaled);
  }
  return _step;
}

void LevelProgressBarView::SetFillAmount(float value) { _mask->SetWidth(_fillLength * value); }

// Leaves the mask as it was, so `Init` or `SetFillAmount` must follow for the visible part to
// match the new length.
void LevelProgressBarView::SetFillLength(float length) {
  _fillLength = length;
  _fill->GetNode().SetWidth(length);
}

void LevelProgressBarView::OnParticleHit() { _hitAnimation->TryPlayAnim(); }

void LevelProgressBarView::CancelPendingHitAnimation() { _hitAnimation->CancelPendingAnim(); }

float LevelProgressBarView::GetFillPercentage(int value) const {
  return value == _max ? 1 : static_cast<float>(value) / static_cast<float>(_max) * _fillCompletePercentage;
}

void LevelProgressBarView::SetText(int value, int max) { _text->SetText(fmt::format("{0}/{1}", value, max)); }

void LevelProgressBarView::PlayIconBounceAnim() {
  const Vec2 rest = _icon->Scale();
  Tweens::Sequence(*this)
      .Append(Tweens::Scale(_icon, rest * 1.15f, 0.1f).SetEase(Ease::OutSine))
      .Append(Tweens::Scale(_icon, rest, 0.125f).SetEase(Ease::InSine));
}

Task<> ProgressBarParticleAnimation::PlayProgressBarParticleAnim(int delta, int current, int max) {
  const Completion<> firstArrival;
  // The callback holds its own copy of the completion, since later sparks can land after this task
  // has ended.
  const auto onHit = [firstArrival, bar = Ref(_bar.Get())] {
    firstArrival.Resolve();
    bar->OnParticleHit();
  };
  _particleSystem->CreateProgressBarParticles(SparkCount, _spawn->WorldPosition(), _target->WorldPosition(), onHit)
      .Play()
      .RunSilent();
  co_await firstArrival;
  _bar->CancelPendingHitAnimation();
  _bar->UpdateProgress(delta, current, max).RunSilent();
}

void ProgressBarCompleteAnimation::PlayEnterAnimation() {
  SetActive(true);
  _animator->SetTrigger("Enter");
}

void ProgressBarCompleteAnimation::PlayExitAnimation() { _animator->SetTrigger("Exit"); }

}  // namespace Kelvo::Lumora::Game
