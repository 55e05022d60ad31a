#pragma once

#include <deque>

#include "foundation/tasks/base_task.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

class ITaskRunner {
 public:
  virtual ~ITaskRunner() = default;

  virtual void Enqueue(Ref<BaseTask<>> task) = 0;
  // Starts the next task, even beside a running one. From then on each completion starts the next.
  virtual void Run() = 0;
  // The waiting tasks, without the running one.
  virtual int QueueCount() const = 0;
  // Whether an idle runner starts a task inside `Enqueue`.
  virtual bool AutoRun() const = 0;
};

// Runs callback tasks one after another. While one runs, the runner keeps itself and that task alive.
class SerialTaskRunner final : public Object, public ITaskRunner {
 public:
  explicit SerialTaskRunner(bool autoRun) : _autoRun(autoRun) {}

  void Enqueue(Ref<BaseTask<>> task) override;
  void Run() override;
  int QueueCount() const override { return static_cast<int>(_queue.size()); }
  bool AutoRun() const override { return _autoRun; }

 private:
  Task<> ContinueAfter(Ref<BaseTask<>> task);
  // Tells runners apart in the log.
  int Identity() const;

  std::deque<Ref<BaseTask<>>> _queue;
  bool _autoRun;
  bool _isRunning = false;
};

}  // namespace Kelvo::KelvoLib::inline TaskSystem
