/*
 * Drives a QueueController with tasks that leave a trace, and checks which item runs when and how
 * its result resolves. The fixture starts the queue in Town, so the first item added there starts
 * inside the call that adds it. The actions share the fixture's trace string, so "a!c" reads as: a
 * started, a was cancelled, c started.
 */
#include "foundation/queue/queue_controller.h"

#include "tests/support/log_capture.h"
#include "tests/support/runtime_test.h"

namespace Kelvo {
namespace {

enum class Kind { Popup, Game, Unlisted };

// Game stands before Popup, so its items leave first; Unlisted has no place here and goes behind
// both.
struct Mapping final : Object, IQueuePriorityMapping {
  std::vector<QueueItemType> Items() const override { return items; }
  std::vector<QueueItemType> items{Kind::Game, Kind::Popup};
};

enum class Ending { AtOnce, ByHand, FailsNextFrame };

// Notes its letter when it starts, and "!" when it is cancelled.
struct Action final : ReusableQueueTask {
  Action(std::string& trace, char letter, Ending ending) : trace(trace), letter(letter), ending(ending) {}

  Task<> Execute() override {
    trace += letter;
    if (ending == Ending::AtOnce) Complete();
    // AtOnce and ByHand both return here, but only AtOnce has resolved the task. A ByHand item
    // stays active after Execute has ended, until something completes or cancels it.
    if (ending != Ending::FailsNextFrame) co_return;
    co_await NextFrame();
    throw std::runtime_error("no such popup");
  }
  void OnCancel() override {
    trace += '!';
    QueueTask::OnCancel();
  }

  std::string& trace;
  char letter;
  Ending ending;
};

struct QueueTest : Testing::RuntimeTest {
  QueueTest() {
    scope.Bind<Mapping, IQueuePriorityMapping>();
    scope.Build();
    for (const char* name : {"Town", "Game"}) {
      queue->AddContext(scope.Make<QueueContext>(name, scope.Make<QueuePriorityResolver>(), queue));
    }
    queue->SwitchContext("Town");
    queue->Start();
  }

  Ref<Action> Quick(char letter) { return scope.Make<Action>(trace, letter, Ending::AtOnce); }
  Ref<Action> Add(char letter, Ending ending = Ending::ByHand, std::string_view context = "Town") {
    const auto task = scope.Make<Action>(trace, letter, ending);
    queue->Enqueue(context, Kind::Popup, task, std::string(1, letter));
    return task;
  }

  LogCapture log;
  std::string trace;
  Ref<QueueController> queue = scope.Make<QueueController>();
};

TEST_F(QueueTest, ItemsLeaveByPriorityThenInOrderWithinOneFrame) {
  queue->Stop();
  queue->AddToLast(Quick('g'));
  queue->Enqueue(Kind::Unlisted, Quick('h'));
  queue->Enqueue(Kind::Popup, Quick('f'));
  queue->Enqueue(Kind::Game, Quick('c'));
  queue->AddToFirst(Quick('d'));
  queue->AddToFirst(Quick('b'));
  queue->AddToFirst(Quick('a'));
  queue->Enqueue(Kind::Game, Quick('e'));
  EXPECT_EQ(trace, "");
  queue->Start();
  // c was the first at Game's priority. d, the first AddToFirst, lands behind it, while b and a go
  // ahead of both; e then joins Game's items after d. g and h come last, in the order they were
  // added.
  EXPECT_EQ(trace, "abcdefgh");
}

TEST_F(QueueTest, ARunningItemSurvivesASwitchAndAStop) {
  std::string change;
  queue->OnContextChanged.Subscribe(probe.Get(), [&](auto from, auto to) { change = from + ">" + to; });
  const auto a = Add('a');
  const auto b = Add('b');
  const auto g = Add('g', Ending::ByHand, "Game");
  Add('c');

  queue->SwitchContext("Game");
  EXPECT_EQ(trace, "a");
  a->Complete();
  EXPECT_EQ(trace, "ag");

  queue->SwitchContext("Nowhere");
  g->Complete();
  // An unknown name leaves no current context: the event reports it as empty, and AddToFirst
  // refuses the item.
  EXPECT_EQ(change, "Game>");
  EXPECT_FALSE(queue->AddToFirst(Quick('x')));

  queue->SwitchContext("Town");
  queue->Stop();
  b->Complete();
  EXPECT_EQ(trace, "agb");
  queue->Start();
  EXPECT_EQ(trace, "agbc");
}

TEST_F(QueueTest, CancellingAndRemovingResolveFalse) {
  // Braces evaluate from left to right, so a is the running item and the others wait.
  const std::vector tasks{Add('a'), Add('b'), Add('c'), Add('d'), Add('g', Ending::ByHand, "Game")};
  // TryRemove leaves the running a alone but drops the waiting b, which resolves without OnCancel:
  // the trace holds no mark for it.
  queue->TryRemove("a");
  queue->TryRemove("b");
  EXPECT_FALSE(tasks[0]->IsCompleted());
  queue->CancelActiveItem();
  EXPECT_EQ(trace, "a!c");
  queue->CancelActiveItemAndClearAllContext();
  EXPECT_EQ(trace, "a!c!");
  for (const auto& task : tasks) EXPECT_FALSE(task->GetAwaiter().Result());

  queue->CancelActiveItem();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"[QueueController] Active item is null."});
}

TEST_F(QueueTest, AFailingItemIsLoggedAndLetsTheQueueGoOn) {
  const auto failing = Add('a', Ending::FailsNextFrame);
  Add('b');
  EXPECT_FALSE(Await(failing->GetAwaiter()));
  EXPECT_EQ(trace, "a!b");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"no such popup"});
}

TEST_F(QueueTest, ItemsOfAClosedSceneLetTheQueueGoOn) {
  const auto scene = scope.CreateChild("Scene");
  const auto running = scene->Make<Action>(trace, 'a', Ending::ByHand);
  queue->AddToLast(running);
  queue->AddToLast(scene->Make<Action>(trace, 'x', Ending::ByHand));
  queue->AddToLast(Quick('b'));
  Await(scene->Close());
  // Closing the scene ends a without OnCancel, hence no mark, and the waiting x never starts.
  EXPECT_EQ(trace, "ab");
  EXPECT_FALSE(running->GetAwaiter().Result());
}

TEST_F(QueueTest, AResolvedTaskRunsAgainOnlyAfterAReset) {
  const auto task = Add('a', Ending::AtOnce);
  queue->AddToLast(task);
  EXPECT_EQ(trace, "a");

  task->ResetTaskForReuse();
  const Task<bool> result = task->GetAwaiter();
  // This reset finds the task unresolved, so the awaiter taken before it still receives the next
  // run's result.
  task->ResetTaskForReuse();
  queue->AddToLast(task);
  EXPECT_EQ(trace, "aa");
  EXPECT_TRUE(result.Result());
}

TEST_F(QueueTest, ATypeListedTwiceIsRefused) {
  scope.Resolve<Mapping>().items.emplace_back(Kind::Game);
  EXPECT_THROW(scope.Make<QueuePriorityResolver>(), std::invalid_argument);
}

}  // namespace
}  // namespace Kelvo
