#pragma once

#include "engine/graphics/image.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tween.h"

namespace Kelvo::Lumora::Ui {

// How a counter, button or icon reacts when something lands on it: sparks, a flash and a pulse.
// The nodes "HitSparks" (an emitter) and "HitShine" (an image) are optional; the templates of those names provide them.
//
// Attributes: hit-node (the node that pulses; its own by default), hit-scale, hit-duration, hit-fade, hit-color,
// hit-sparks (how many).
class HitAnimation final : public Component {
 public:
  // Hits during a pulse are folded into one more pulse after it.
  void TryPlayAnim();
  void TryPlayAnim(int delayMilliseconds);
  void CancelPendingAnim() { _isHitAnimationPending = false; }
  void PlayAnim();

 private:
  void Configure(const Attributes& attributes) override;
  void OnPulseCompleted();

  Child<ParticleEmitter> _sparks{this, "HitSparks", Presence::Optional};
  Child<Image> _shine{this, "HitShine", Presence::Optional};
  Ref<Node> _scaleParent = &GetNode();
  int _emitCount = 6;
  float _maxScale = 1.18f;
  float _scaleDuration = 0.07f;
  float _fadeDuration = 0.25f;
  Color _shineColor = Color::White().WithAlpha(0.8f);

  Tween _shineFade;
  Tween _scaleSequence;
  bool _isHitAnimationPending = false;
};

// Sweeps a highlight over the image of its node, again and again while it is enabled.
// Attributes: shine-duration, shine-delay (before the first sweep), shine-interval.
class ShinyEffectHelper final : public Component {
 public:
  void SetState(bool state);

 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnDisable() override { _sequence.Kill(); }

  Child<Image> _effect{this};
  float _duration = 1;
  float _delay = 1;
  float _interval = 2.5f;
  Tween _sequence;
};

}  // namespace Kelvo::Lumora::Ui
