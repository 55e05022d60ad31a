/*
 * Runs queued tasks in order, each started by the completion of the one before. Run takes the
 * front task, and ContinueAfter waits for its OnCompleted and calls Run again until the queue is
 * empty.
 */
#include "foundation/tasks/serial_task_runner.h"

#include <limits>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

void SerialTaskRunner::Enqueue(Ref<BaseTask<>> task) {
  const BaseTask<>& enqueued = *task;
  _queue.push_back(std::move(task));
  KelvoLogger::Info("[SerialTaskRunner({0})] new task enqueued name: {1}, queue count: {2}", Identity(),
                    TypeName(typeid(enqueued)), QueueCount());
  if (!_isRunning && _autoRun) Run();
}

void SerialTaskRunner::Run() {
  // An empty queue marks the runner idle, which lets a later Enqueue start it again under
  // auto-run.
  _isRunning = !_queue.empty();
  if (!_isRunning) return;

  const Ref<SerialTaskRunner> keepAlive = this;
  const Ref<BaseTask<>> task = _queue.front();
  _queue.pop_front();
  // The wait is set up before the task starts, because a task such as ActionTask completes inside
  // its own Run.
  ContinueAfter(task).RunSilent();
  KelvoLogger::Info("[SerialTaskRunner({0})] running next task. remaining tasks: {1}", Identity(), QueueCount());
  try {
    task->Run();
  } catch (const Cancelled&) {
    throw;
  } catch (const std::exception& error) {
    KelvoLogger::Error(FullText(error));
    Run();
  }
}

Task<> SerialTaskRunner::ContinueAfter(Ref<BaseTask<>> task) {
  co_await task->OnCompleted.Next(this);
  KelvoLogger::Info("[SerialTaskRunner({0})]  task completed. remaining tasks: {1}", Identity(), QueueCount());
  Run();
}

int SerialTaskRunner::Identity() const {
  return static_cast<int>(std::hash<const void*>()(this) % std::numeric_limits<int>::max());
}

}  // namespace Kelvo::KelvoLib::inline TaskSystem
