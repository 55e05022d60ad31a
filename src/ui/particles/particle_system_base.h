#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/view_pool.h"
#include "ui/particles/particle.h"
#include "ui/particles/particle_task_handle.h"

namespace Kelvo::Lumora::Ui {

// The layer on which rewards fly: it keeps the pools of particles and runs the flights.
class ParticleSystemBase : public Component {
 public:
  // The task does nothing until the handle is played.
  ParticleTaskHandle RegisterTask(Ref<ParticleTaskBase> task);

  // Throws for a type without a pool.
  Ref<Particle> Spawn(int type) { return _pools.at(type).Spawn(GetNode()); }
  void Despawn(int type, const Ref<Particle>& particle);
  int FlyingCount() const;

  // Tasks work in the layer's own space. World positions and points of the screen are one and the same.
  Vec2 WorldToParticleSpace(Vec2 point) const { return GetNode().ToLocal(point); }

 protected:
  void AddPool(int type, std::string templateKey, int initialSize);

 private:
  void OnUpdate() override;
  // A task that has not been played, or is over, needs no frames.
  bool IsStill() const override;
  void OnDestroy() override;

  std::map<int, ViewPool<Particle>> _pools;
  std::vector<Ref<ParticleTaskBase>> _activeTasks;
};

}  // namespace Kelvo::Lumora::Ui
