/*
 * Carries out tasks that signal their end through Complete: at once, from a handed-out callback or
 * after a delay.
 */
#include "foundation/tasks/simple_tasks.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

void ActionTask::Execute() {
  if (_action) _action();
  Complete();
}

void ManuelActionTask::Execute() {
  if (_action) _action([task = Ref(this)] { task->Complete(); });
}

Task<> WaitTask::Wait() {
  co_await DelayUnscaled(_duration);
  Complete();
}

}  // namespace Kelvo::KelvoLib::inline TaskSystem
