// The ready-made flights. Positions are in the particle layer's space.
#pragma once

#include "ui/particles/particle_task_base.h"

namespace Kelvo::Lumora::Ui {

struct BurstParams {
  float moveDuration = 0;
  float spreadDuration = 0;
  Vec2 spawnPosition{0, 0};
  Vec2 midPosition{0, 0};
  Vec2 targetPosition{0, 0};
  float spawnRandomness = 0;
};

// Particles that appear around a point, hover, and then dart to the target one after another.
class BurstTask : public ParticleTaskBase {
 protected:
  BurstTask(ParticleTaskParams params, const BurstParams& burst)
      : ParticleTaskBase(std::move(params), Spawner::Kind::Instant), _burst(burst) {}

  // Puts the particle, not yet visible, near the spawn point and returns where.
  Vec2 Place(Particle& particle, int index);
  // A sequence in which the particle fades in and grows.
  Tween Appear(SpriteParticle& particle, float fromAlpha, TweenValue fromScale, TweenValue toScale) const;
  // The move to the target, after `DepartureDelay`; by default it bends as the way through the middle point does.
  Tween Fly(Particle& particle, Vec2 start) const;
  Tween Fly(Particle& particle, Vec2 start, Vec2 middle) const;
  // Later particles wait less.
  float DepartureDelay() const;
  // Moves the shadow out for most of the flight, and if it `rejoins`, back in time for the landing.
  void CastShadow(ParticleWithShadow& particle, Vec2 target, bool rejoins) const;

  BurstParams _burst;

 private:
  float HeadStart() const { return LifeTime() / 3; }
};

struct ParticleGainTaskParams {
  BurstParams burst;
  Vec2 shadowTarget{0, 0};
  Vec2 initialScale{0, 0};
  float initialAlpha = 0;
};

// For `ParticleWithShadow`s.
class ParticleGainTask final : public BurstTask {
 public:
  ParticleGainTask(ParticleTaskParams params, const ParticleGainTaskParams& gain)
      : BurstTask(std::move(params), gain.burst), _gain(gain) {}

 private:
  Tween OnParticleSpawn(Particle& particle, int index) override;

  ParticleGainTaskParams _gain;
};

// `SpriteParticle`s that fly straight; the middle point plays no part.
class ProgressBarParticleTask final : public BurstTask {
 public:
  ProgressBarParticleTask(ParticleTaskParams params, const BurstParams& burst) : BurstTask(std::move(params), burst) {}

 private:
  Tween OnParticleSpawn(Particle& particle, int index) override;
};

struct CatmullMoveTaskParams {
  float moveDuration = 0;
  Vec2 initialScale{1, 1};
  Vec2 targetScale{1, 1};
  Vec2 spawnPosition{0, 0};
  Vec2 targetPosition{0, 0};
};

// Particles that set off at once, fly straight and change size on the way.
class CatmullMoveTask final : public ParticleTaskBase {
 public:
  CatmullMoveTask(ParticleTaskParams params, const CatmullMoveTaskParams& move)
      : ParticleTaskBase(std::move(params), Spawner::Kind::Emission), _move(move) {}

 private:
  Tween OnParticleSpawn(Particle& particle, int index) override;

  CatmullMoveTaskParams _move;
};

}  // namespace Kelvo::Lumora::Ui
