/*
 * Drives the flights frame by frame and lends them pooled particles. A registered task stays in
 * the list, unplayed or playing, until the first update after it is over; each update drops
 * finished tasks before it ticks the rest.
 */
#include "ui/particles/particle_system_base.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "ui/particles/particle_task_base.h"

namespace Kelvo::Lumora::Ui {

void ParticleSystemBase::AddPool(int type, std::string templateKey, int initialSize) {
  // A second call for the same type keeps the first pool and its template, and only prewarms it
  // again.
  _pools.try_emplace(type, std::move(templateKey), GetNode()).first->second.Prewarm(initialSize);
}

ParticleTaskHandle ParticleSystemBase::RegisterTask(Ref<ParticleTaskBase> task) {
  return ParticleTaskHandle(_activeTasks.emplace_back(std::move(task)));
}

void ParticleSystemBase::Despawn(int type, const Ref<Particle>& particle) {
  _pools.at(type).Despawn(particle);
  particle->Reset();
}

int ParticleSystemBase::FlyingCount() const {
  int count = 0;
  for (const auto& [type, pool] : _pools) count += pool.ActiveCount();
  return count;
}

void ParticleSystemBase::OnUpdate() {
  std::erase_if(_activeTasks, [](const Ref<ParticleTaskBase>& task) { return task->IsOver(); });
  // A particle's callback may register another task.
  for (size_t index = 0; index < _activeTasks.size(); ++index) _activeTasks[index]->Tick(GetRuntime().DeltaTime());
}

bool ParticleSystemBase::IsStill() const { return std::ranges::none_of(_activeTasks, &ParticleTaskBase::IsPlaying); }

void ParticleSystemBase::OnDestroy() {
  // The list is emptied first, so nothing that a kill sets off can disturb the loop.
  for (const Ref<ParticleTaskBase>& task : std::exchange(_activeTasks, {})) task->Kill();
}

}  // namespace Kelvo::Lumora::Ui
