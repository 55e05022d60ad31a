/*
 * Forwards to the task; an empty handle plays as an immediate success and ignores a kill.
 */
#include "ui/particles/particle_task_handle.h"

#include "ui/particles/particle_task_base.h"

namespace Kelvo::Lumora::Ui {

Task<bool> ParticleTaskHandle::Play() const { return _task ? _task->Play() : Completed(true); }

void ParticleTaskHandle::Kill() const {
  if (_task) _task->Kill();
}

}  // namespace Kelvo::Lumora::Ui
