// The flights that only this game's rewards take. Positions are in the particle layer's space.
#pragma once

#include "ui/particles/flight_tasks.h"

namespace Kelvo::Lumora::Game {

class AvatarParticle;
class BoosterParticle;

class BoosterParticleTask final : public Ui::BurstTask {
 public:
  using Dress = std::function<void(BoosterParticle&)>;

  BoosterParticleTask(Ui::ParticleTaskParams params, const Ui::BurstParams& burst, Dress onParticleSpawned)
      : BurstTask(std::move(params), burst), _onParticleSpawned(std::move(onParticleSpawned)) {}

 private:
  Tween OnParticleSpawn(Ui::Particle& particle, int index) override;

  Dress _onParticleSpawned;
};

struct ParticleScaleGainTaskParams {
  Ui::BurstParams burst;
  Vec2 shadowTarget{0, 0};
  float startSize = 1;
  float endSize = 1;
};

// The particle appears large and shrinks in the second half of its move.
class ParticleScaleGainTask final : public Ui::BurstTask {
 public:
  ParticleScaleGainTask(Ui::ParticleTaskParams params, const ParticleScaleGainTaskParams& gain)
      : BurstTask(std::move(params), gain.burst), _gain(gain) {}

 private:
  Tween OnParticleSpawn(Ui::Particle& particle, int index) override;

  ParticleScaleGainTaskParams _gain;
};

class AvatarParticleTask final : public Ui::BurstTask {
 public:
  using Dress = std::function<void(AvatarParticle&, int index)>;

  AvatarParticleTask(Ui::ParticleTaskParams params, const Ui::BurstParams& burst, float maxScale,
                     Dress onParticleSpawned)
      : BurstTask(std::move(params), burst), _maxScale(maxScale), _onParticleSpawned(std::move(onParticleSpawned)) {}

 private:
  Tween OnParticleSpawn(Ui::Particle& particle, int index) override;

  float _maxScale;
  Dress _onParticleSpawned;
};

struct ParticleStarTaskParams {
  // The way of the particle's origin, which stays `topOffset` below its picture. It bulges towards the middle point.
  std::vector<Vec2> Waypoints() const;

  std::function<void()> onParticleHit;
  float topOffset = 0;
  Vec2 targetPosition{0, 0};
  Vec2 spawnPosition{0, 0};
  Vec2 midPosition{0, 0};
  float moveDuration = 0;
  float waitDuration = 0;
};

// A `StarParticle` waits, arcs to the target and vanishes; the flight ends a second later.
class ParticleStarTask final : public Ui::ParticleTaskBase {
 public:
  ParticleStarTask(Ui::ParticleTaskParams params, ParticleStarTaskParams star)
      : ParticleTaskBase(std::move(params), Ui::Spawner::Kind::Instant), _star(std::move(star)) {}

 private:
  Tween OnParticleSpawn(Ui::Particle& particle, int index) override;

  ParticleStarTaskParams _star;
};

}  // namespace Kelvo::Lumora::Game
