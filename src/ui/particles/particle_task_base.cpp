/*
 * Runs one flight: `Play` starts the clock, `Tick` asks the spawner how many particles are due and
 * launches them, and each lands when its sequence completes. The landing that brings the count up
 * to the spawn amount resolves the result with true; `Kill` resolves it with false.
 */
#include "ui/particles/particle_task_base.h"

#include "engine/runtime/random.h"
#include "ui/particles/particle_system_base.h"

namespace Kelvo::Lumora::Ui {
namespace {

// A callback that fails must not leave the flight unfinished.
void Notify(const std::function<void()>& callback) {
  if (callback) Console::Guard(callback);
}

}  // namespace

ParticleTaskBase::ParticleTaskBase(ParticleTaskParams params, Spawner::Kind spawner)
    : _params(std::move(params)), _spawner(spawner, _params.spawnAmount, _params.spawnDuration) {}

Task<bool> ParticleTaskBase::Play() {
  // Without a system nothing could fly, so the flight ends as failed before any callback runs.
  if (!_params.system) _result.Resolve(false);
  if (IsOver()) return _result.GetTask();
  _isPlaying = true;
  Notify(_params.onTaskStarted);
  // With nothing to spawn no landing would ever complete the flight, so it ends here.
  if (_params.spawnAmount <= 0) Complete();
  return _result.GetTask();
}

void ParticleTaskBase::Tick(float delta) {
  if (!_isPlaying) return;
  _lifeTime += delta;
  for (int64_t due = _spawner.Process(_lifeTime); due > 0; --due) Launch(_params.system->Spawn(_params.type));
}

void ParticleTaskBase::Launch(const Ref<Particle>& particle) {
  _flying.push_back(particle);
  // The callback holds references to the task and the particle, so both last until the landing.
  OnParticleSpawn(*particle, _particleIndex++).OnComplete([self = Ref(this), particle] { self->Land(particle); });
}

void ParticleTaskBase::Land(const Ref<Particle>& particle) {
  std::erase(_flying, particle);
  Notify(_params.onParticleComplete);
  // Completion comes before the despawn, so `onTaskComplete` still finds the last particle counted
  // as flying.
  if (++_completedParticleCount == _params.spawnAmount) Complete();
  if (_params.system) _params.system->Despawn(_params.type, particle);
}

void ParticleTaskBase::Complete() {
  _isPlaying = false;
  if (_result.Resolve(true) && _params.system) Notify(_params.onTaskComplete);
}

void ParticleTaskBase::Kill() {
  _isPlaying = false;
  for (const Ref<Particle>& particle : std::exchange(_flying, {})) {
    if (_params.system) _params.system->Despawn(_params.type, particle);
  }
  _result.Resolve(false);
}

Vec2 ParticleUtility::GetRandomPos(Random& random, int index, float spawnRandomness) {
  // The others, with a randomness of 40, fall within 40 sideways and 20 up or down.
  if (index == 0) return {0, 0};
  return {random.Range(-spawnRandomness, spawnRandomness), random.Range(-spawnRandomness / 2, spawnRandomness / 2)};
}

}  // namespace Kelvo::Lumora::Ui
