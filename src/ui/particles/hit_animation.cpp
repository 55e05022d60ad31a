/*
 * Plays a scale pulse with sparks and a shine for hits, and separately a shine that sweeps over an
 * effect in a loop. HitAnimation runs one pulse at a time: TryPlayAnim starts it or notes that
 * another is due, and OnPulseCompleted fades the shine and plays the one that is due.
 * ShinyEffectHelper starts its loop whenever it is enabled.
 */
#include "ui/particles/hit_animation.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<HitAnimation, ShinyEffectHelper> Registration;

}  // namespace

void HitAnimation::Configure(const Attributes& attributes) {
  _scaleParent = GetNode().Find(attributes.GetText("hit-node"));
  // PlayAnim scales this node without a check, so it has to exist.
  if (!_scaleParent) attributes.Fail("hit-node names no node");
  _emitCount = attributes.GetInt("hit-sparks", _emitCount);
  _maxScale = attributes.GetFloat("hit-scale", _maxScale);
  _scaleDuration = attributes.GetFloat("hit-duration", _scaleDuration);
  _fadeDuration = attributes.GetFloat("hit-fade", _fadeDuration);
  _shineColor = attributes.GetColor("hit-color", _shineColor);
}

void HitAnimation::TryPlayAnim() {
  if (_scaleSequence.IsPlaying()) {
    // This is a flag and not a count, so five hits during one pulse lead to a single further
    // pulse.
    _isHitAnimationPending = true;
  } else {
    PlayAnim();
  }
}

void HitAnimation::TryPlayAnim(int delayMilliseconds) {
  // Whether a pulse is running is checked when the delay is over, not now.
  Tweens::DelayedCall(*this, static_cast<float>(delayMilliseconds) / 1000, [this] { TryPlayAnim(); });
}

void HitAnimation::PlayAnim() {
  constexpr float ReturnShare = 0.6f;
  if (_sparks) _sparks->Emit(_emitCount);
  // A fade left from the previous pulse would go on dimming the shine and hide it at its end.
  _shineFade.Kill();
  if (_shine) {
    _shine->SetActive(true);
    _shine->SetColor(_shineColor);
  }
  _scaleSequence.Kill();
  // With a `_scaleDuration` of 0.1 the node grows for 0.1 and shrinks for 0.06.
  _scaleSequence = Tweens::Sequence(*this)
                       .Append(Tweens::Scale(_scaleParent, _maxScale, _scaleDuration).SetEase(Ease::OutSine))
                       .Append(Tweens::Scale(_scaleParent, 1.f, ReturnShare * _scaleDuration).SetEase(Ease::InSine))
                       .OnComplete([this] { OnPulseCompleted(); });
}

void HitAnimation::OnPulseCompleted() {
  // The fade starts before a pending pulse is played, so that PlayAnim can kill it and light the
  // shine again. In the other order it would dim the new pulse.
  if (_shine) _shineFade = Tweens::Fade(_shine, 0, _fadeDuration).OnComplete([this] { _shine->SetActive(false); });
  if (std::exchange(_isHitAnimationPending, false)) PlayAnim();
}

void ShinyEffectHelper::Configure(const Attributes& attributes) {
  _duration = attributes.GetFloat("shine-duration", _duration);
  _delay = attributes.GetFloat("shine-delay", _delay);
  _interval = attributes.GetFloat("shine-interval", _interval);
}

void ShinyEffectHelper::OnEnable() {
  _effect->SetShine(0);
  const auto sweep = [this](float location) { _effect->SetShine(location); };
  // A round lasts `_duration` plus `_interval`, and during the pause the shine stays at 1, where
  // the sweep ended.
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Value(*this, 0.f, 1.f, _duration, sweep).SetEase(Ease::Linear))
                  .AppendInterval(_interval)
                  .SetLoops(LoopForever)
                  .SetDelay(_delay);
}

void ShinyEffectHelper::SetState(bool state) {
  SetEnabled(state);
  // Clears whatever position the sweep had reached.
  if (!state) _effect->SetShine(0);
}

}  // namespace Kelvo::Lumora::Ui
