/*
 * Builds the tween sequence that each particle runs from its spawn on. In the burst flights, Place
 * sets the particle down at scale zero and returns the scattered start, Appear makes the sequence,
 * and Fly is joined to it with a delay. The shadow runs in a sequence of its own, timed to match
 * the flight. CatmullMoveTask uses none of these helpers and starts moving without a delay.
 */
#include "ui/particles/flight_tasks.h"

#include "engine/motion/tweens.h"
#include "ui/particles/modifiers.h"

namespace Kelvo::Lumora::Ui {

Vec2 BurstTask::Place(Particle& particle, int index) {
  const Vec2 start = _burst.spawnPosition + ParticleUtility::GetRandomPos(GetRandom(), index, _burst.spawnRandomness);
  particle.GetNode().SetLocalPosition(start);
  particle.GetNode().SetScale(0);
  return start;
}

Tween BurstTask::Appear(SpriteParticle& particle, float fromAlpha, TweenValue fromScale, TweenValue toScale) const {
  return Tweens::Sequence(particle)
      .Join(Tweens::Fade(particle.SpriteRenderer(), 1, _burst.spreadDuration).From(fromAlpha))
      .Join(ScaleModifier{particle.GetNode(), fromScale, toScale, {_burst.spreadDuration, 0, Ease::OutQuad}}
                .GetTweener());
}

Tween BurstTask::Fly(Particle& particle, Vec2 start) const {
  // The middle point shifts by the same random offset as the start. With spawn (0, 0), middle (10,
  // 0) and start (2, 1), the particle passes through (12, 1).
  return Fly(particle, start, start + _burst.midPosition - _burst.spawnPosition);
}

Tween BurstTask::Fly(Particle& particle, Vec2 start, Vec2 middle) const {
  const ModifierTiming timing{_burst.moveDuration, DepartureDelay(), Ease::InExpo};
  return CatmullRomMoveModifier{particle.GetNode(), {start, middle, _burst.targetPosition}, timing}.GetTweener();
}

// A spread of 0.5 and a lifetime of 0.6 give a head start of 0.2 and a delay of 0.3. A head start
// longer than the spread gives no delay.
float BurstTask::DepartureDelay() const { return std::max(0.f, _burst.spreadDuration - HeadStart()); }

void BurstTask::CastShadow(ParticleWithShadow& particle, Vec2 target, bool rejoins) const {
  constexpr float OutwardShare = 0.85f;
  // This is the departure delay plus the move, as long as the head start is no longer than the
  // spread. With the 0.3 above and a move of 1 it is 1.3, of which the way out takes 1.105 and the
  // way back 0.195.
  const float duration = _burst.moveDuration + _burst.spreadDuration - HeadStart();
  Node& shadow = particle.ShadowParent();
  const Tween sequence =
      Tweens::Sequence(shadow).Append(Tweens::LocalMove(shadow, target, OutwardShare * duration).From(0.f));
  if (rejoins) sequence.Append(Tweens::LocalMove(shadow, {0, 0}, (1 - OutwardShare) * duration));
}

Tween ParticleGainTask::OnParticleSpawn(Particle& particle, int index) {
  // A particle of another type makes the cast throw before anything on it has changed.
  auto& shadowed = dynamic_cast<ParticleWithShadow&>(particle);
  const Vec2 start = Place(particle, index);
  AssignOrder(particle);
  CastShadow(shadowed, _gain.shadowTarget, true);
  return Appear(shadowed, _gain.initialAlpha, _gain.initialScale, 1.f).Join(Fly(particle, start));
}

Tween ProgressBarParticleTask::OnParticleSpawn(Particle& particle, int index) {
  constexpr float MiddleShare = 0.75f;
  const Vec2 start = Place(particle, index);
  AssignOrder(particle);
  // The middle point lies on the straight line to the target, at 75 for a flight from 0 to 100,
  // which keeps the path straight.
  return Appear(dynamic_cast<SpriteParticle&>(particle), 0, 0.f, 1.f)
      .Join(Fly(particle, start, Lerp(start, _burst.targetPosition, MiddleShare)));
}

Tween CatmullMoveTask::OnParticleSpawn(Particle& particle, int) {
  // The resizing ends 0.65 after the start whatever `moveDuration` is, so the sequence lasts at
  // least that long.
  constexpr ModifierTiming Resizing{.duration = 0.2f, .delay = 0.45f, .ease = Ease::OutQuad};
  Node& node = particle.GetNode();
  node.SetScale(_move.initialScale);
  AssignOrder(particle);
  const std::vector<Vec2> way{_move.spawnPosition, (_move.spawnPosition + _move.targetPosition) / 2.f,
                              _move.targetPosition};
  return Tweens::Sequence(particle)
      .Join(CatmullRomMoveModifier{node, way, {_move.moveDuration, 0, Ease::InExpo}}.GetTweener())
      .Join(ScaleModifier{node, _move.initialScale, _move.targetScale, Resizing}.GetTweener());
}

}  // namespace Kelvo::Lumora::Ui
