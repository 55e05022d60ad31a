#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

class ParticleTaskBase;

// A flight that waits to be played. By default, one with nothing to fly, which ends at once.
class [[nodiscard]] ParticleTaskHandle {
 public:
  ParticleTaskHandle() = default;
  explicit ParticleTaskHandle(Ref<ParticleTaskBase> task) : _task(std::move(task)) {}

  // True when the last particle has landed, false when the flight is killed.
  Task<bool> Play() const;
  // Takes the flying particles away without their callbacks.
  void Kill() const;

 private:
  Ref<ParticleTaskBase> _task;
};

}  // namespace Kelvo::Lumora::Ui
