#pragma once

#include "foundation/tasks/serial_task_runner.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

class IChainTask {
 public:
  virtual ~IChainTask() = default;
  virtual void Add(Ref<BaseTask<>> task) = 0;
};

// A task made of tasks that run one after another. Running out of them does not complete it: the subclass decides when.
class BaseChainTask : public BaseTask<>, public IChainTask {
 public:
  void Add(Ref<BaseTask<>> task) override { _taskRunner->Enqueue(std::move(task)); }

 protected:
  // With `autoRun` the tasks start as they are added; without it, at `PerformRun`.
  explicit BaseChainTask(bool autoRun) : _taskRunner(Make<SerialTaskRunner>(autoRun)) {}

  void PerformRun() {
    if (!_taskRunner->AutoRun()) _taskRunner->Run();
  }

 private:
  Ref<ITaskRunner> _taskRunner;
};

}  // namespace Kelvo::KelvoLib::inline TaskSystem
