/*
 * Checks that a SerialTaskRunner runs one task at a time in the order of arrival, by itself or
 * after Run, and that neither a failure nor a lost reference stops it. Tasks append letters to the
 * fixture's trace, which gives the order in which they ran.
 */
#include "foundation/tasks/serial_task_runner.h"

#include "foundation/tasks/base_chain_task.h"
#include "foundation/tasks/simple_tasks.h"
#include "tests/support/log_capture.h"
#include "tests/support/runtime_test.h"

namespace Kelvo {
namespace {

struct SerialTaskRunnerTest : Testing::RuntimeTest {
  Ref<ActionTask> Note(char letter) {
    return scope.Make<ActionTask>([this, letter] { trace += letter; });
  }

  LogCapture log;
  std::string trace;
};

TEST_F(SerialTaskRunnerTest, AutoRunStartsAtOnceAndTheRestWaitTheirTurn) {
  std::function<void()> finish;
  const auto runner = scope.Make<SerialTaskRunner>(true);
  const auto manual = scope.Make<ManuelActionTask>([&](auto complete) { finish = complete; });
  runner->Enqueue(OnComplete(manual, probe.Get(), [this] { trace += 'm'; }));
  runner->Enqueue(Note('a'));
  runner->Enqueue(Note('b'));
  // The running manual task is not counted, only a and b behind it.
  EXPECT_EQ(runner->QueueCount(), 2);
  EXPECT_TRUE(log.Contains("new task enqueued name: ActionTask, queue count: 2"));

  // m is noted before a starts. a and b finish inside this call, so c finds the runner idle and
  // runs at once.
  finish();
  runner->Enqueue(Note('c'));
  EXPECT_EQ(trace, "mabc");
}

TEST_F(SerialTaskRunnerTest, AManualRunnerNeedsARunForEachBatch) {
  const auto runner = scope.Make<SerialTaskRunner>(false);
  runner->Enqueue(Note('a'));
  runner->Enqueue(Note('b'));
  EXPECT_EQ(trace, "");
  runner->Run();
  runner->Enqueue(Note('c'));
  EXPECT_EQ(trace, "ab");
}

TEST_F(SerialTaskRunnerTest, FailuresAreLoggedAndTheRunnerGoesOn) {
  const auto fail = [] { throw std::runtime_error("broken"); };
  const auto runner = scope.Make<SerialTaskRunner>(true);
  runner->Enqueue(OnComplete(scope.Make<ActionTask>(fail), probe.Get(), [this] { trace += 'f'; }));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"runtime_error: broken)"});

  // A throw from the start callback keeps x from running; one from the completion callback comes
  // after a was noted.
  runner->Enqueue(OnStart(Note('x'), probe.Get(), fail));
  runner->Enqueue(OnComplete(Note('a'), probe.Get(), fail));
  runner->Enqueue(Note('b'));
  EXPECT_EQ(trace, "fab");
}

struct WaitingChain final : BaseChainTask {
  explicit WaitingChain(Ref<BaseTask<>> last) : BaseChainTask(false), last(last) {}

  void Execute() override {
    // The chain reports itself complete after its first step, with two steps still to run.
    Add(OnComplete(Make<WaitTask>(1), this, [this] { Complete(); }));
    Add(Make<WaitTask>(1));
    Add(last);
    PerformRun();
  }

  Ref<BaseTask<>> last;
};

TEST_F(SerialTaskRunnerTest, AChainThatNobodyHoldsGoesOnAfterCompletingAndIgnoresTheTimeScale) {
  runtime.SetTimeScale(0);
  {
    const auto runner = scope.Make<SerialTaskRunner>(true);
    runner->Enqueue(scope.Make<WaitingChain>(Note('z')));
    runner->Enqueue(Note('a'));
  }
  // At 1 s the chain completes and the runner goes on to a; the chain's second wait ends at 2 s
  // and lets z run. The waits advance although the time scale is 0.
  RunFor(0.9f);
  EXPECT_EQ(trace, "");
  RunFor(0.2f);
  EXPECT_EQ(trace, "a");
  RunFor(1);
  EXPECT_EQ(trace, "az");
}

}  // namespace
}  // namespace Kelvo
