/*
 * Builds the tween that a reward particle plays once it has spawned. The burst flights place the
 * particle, then join its appearance and its flight, and for two of them a shrinking, so that
 * these overlap. The star flight instead chains its steps one after the other.
 */
#include "board/presentation/particles/reward_tasks.h"

#include "board/presentation/particles/reward_particles.h"
#include "engine/motion/tweens.h"
#include "ui/particles/bezier.h"
#include "ui/particles/modifiers.h"

namespace Kelvo::Lumora::Game {

Tween BoosterParticleTask::OnParticleSpawn(Ui::Particle& particle, int index) {
  // The cast throws for another particle type, so this task must be given booster particles.
  auto& booster = dynamic_cast<BoosterParticle&>(particle);
  const Vec2 start = Place(particle, index);
  _onParticleSpawned(booster);
  AssignOrder(particle);
  return Appear(booster, 0, 0.f, 1.f).Join(Fly(particle, start));
}

Tween ParticleScaleGainTask::OnParticleSpawn(Ui::Particle& particle, int index) {
  auto& shadowed = dynamic_cast<Ui::ParticleWithShadow&>(particle);
  const Vec2 start = Place(particle, index);
  AssignOrder(particle);
  CastShadow(shadowed, _gain.shadowTarget, false);
  const float halfMove = _burst.moveDuration / 2;
  // With a move of 1 second the shrinking waits 0.5 seconds after departure and lasts 0.5.
  const Ui::ModifierTiming shrinking{halfMove, DepartureDelay() + halfMove, Ease::Linear};
  return Appear(shadowed, 0, 0.f, _gain.startSize)
      .Join(Fly(particle, start))
      .Join(Ui::ScaleModifier{particle.GetNode(), _gain.startSize, _gain.endSize, shrinking}.GetTweener());
}

Tween AvatarParticleTask::OnParticleSpawn(Ui::Particle& particle, int index) {
  constexpr float LandingScale = 0.5f;
  auto& avatar = dynamic_cast<AvatarParticle&>(particle);
  const Vec2 start = Place(particle, index);
  _onParticleSpawned(avatar, index);
  // The ease holds the size back: halfway through the time only 1/32 of the way from `_maxScale`
  // to the landing size is done.
  const Ui::ModifierTiming shrinking{_burst.moveDuration, DepartureDelay(), Ease::InQuint};
  return Appear(avatar, 0, 0.f, _maxScale)
      .Join(Fly(particle, start))
      .Join(Ui::ScaleModifier{particle.GetNode(), _maxScale, LandingScale, shrinking}.GetTweener());
}

std::vector<Vec2> ParticleStarTaskParams::Waypoints() const {
  // The bulge is this fraction of the distance.
  constexpr float CurveMultiplier = 10;
  const Vec2 lift(0, topOffset);
  const Vec2 top = spawnPosition + lift;
  const Vec2 side =
      Ui::PerpendicularTowards(Ui::NormalizedOrZero(targetPosition - top), midPosition - (top + targetPosition) / 2.f);
  // The end is lowered by the offset so that the picture, not the origin, meets the target. With
  // spawn (0, 0), offset 3, target (10, 3) and middle (5, 8), the way is (0, 0), (5, 1), (10, 0).
  const Vec2 end = targetPosition - lift;
  return {spawnPosition, (spawnPosition + end) / 2.f + side * glm::distance(top, targetPosition) / CurveMultiplier,
          end};
}

Tween ParticleStarTask::OnParticleSpawn(Ui::Particle& particle, int) {
  constexpr float LingerSeconds = 1;
  // The callback is copied but the star is held by reference, so the particle must outlive the
  // tween.
  const auto hit = [&star = dynamic_cast<StarParticle&>(particle), onHit = _star.onParticleHit] {
    star.ShowStar(false);
    onHit();
  };
  const Ui::CatmullRomMoveModifier move{particle.GetNode(), _star.Waypoints(), {_star.moveDuration, 0, Ease::InCubic}};
  return Tweens::Sequence(particle)
      .AppendInterval(_star.waitDuration)
      .Append(move.GetTweener())
      .AppendCallback(hit)
      .AppendInterval(LingerSeconds);
}

}  // namespace Kelvo::Lumora::Game
