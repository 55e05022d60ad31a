#pragma once

#include <functional>
#include <vector>

#include "engine/motion/tween.h"
#include "ui/particles/particle.h"
#include "ui/particles/spawner.h"

namespace Kelvo::Lumora::Ui {

class ParticleSystemBase;

// The draw order of a flight's first particle.
inline constexpr int DefaultParticleOrder = 1500;

// The callbacks are optional, and run only while the particle system lives.
struct ParticleTaskParams {
  Weak<ParticleSystemBase> system;
  // The key of the system's pool.
  int type = 0;
  int64_t spawnAmount = 1;
  float spawnDuration = 0;
  std::function<void()> onParticleComplete{};
  std::function<void()> onTaskComplete{};
  std::function<void()> onTaskStarted{};
};

// The particles of one flight, from their spawning until the last has landed.
class ParticleTaskBase : public Object {
 public:
  Task<bool> Play();
  void Kill();
  void Tick(float delta);
  bool IsOver() const { return _result.IsDone(); }
  // Between `Play` and the end, while it still spawns or its particles fly.
  bool IsPlaying() const { return _isPlaying && !IsOver(); }

 protected:
  ParticleTaskBase(ParticleTaskParams params, Spawner::Kind spawner);

  // Places a new particle and returns the sequence that it lands at the end of.
  virtual Tween OnParticleSpawn(Particle& particle, int index) = 0;

  // Seconds since `Play`.
  float LifeTime() const { return _lifeTime; }
  // Draws the particle beneath the flight's earlier ones.
  void AssignOrder(Particle& particle) { particle.GetNode().SetLayer(_layerOrder--); }

 private:
  void Launch(const Ref<Particle>& particle);
  void Land(const Ref<Particle>& particle);
  void Complete();

  ParticleTaskParams _params;
  Spawner _spawner;
  Completion<bool> _result;
  std::vector<Ref<Particle>> _flying;
  float _lifeTime = 0;
  int _particleIndex = 0;
  int _layerOrder = DefaultParticleOrder;
  int64_t _completedParticleCount = 0;
  bool _isPlaying = false;
};

namespace ParticleUtility {

// An offset within a box twice as wide as high; none for the first particle of a burst.
Vec2 GetRandomPos(Random& random, int index, float spawnRandomness);

}  // namespace ParticleUtility
}  // namespace Kelvo::Lumora::Ui
