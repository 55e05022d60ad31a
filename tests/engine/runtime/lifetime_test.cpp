/*
 * Closes scopes and drops events, completions and owners while flows, services and subscribers
 * still use them, and checks what goes and in what order. Worker writes its own steps into a
 * journal, so that comparing the whole list fixes the order of initialising, leaving a flow,
 * disposing and freeing. Hen, Egg and Farmer need one another through Inject and Lazy, which shows
 * how scopes supply bindings. The tests move time themselves, with Step, RunFor or Await.
 */
#include "engine/runtime/pool.h"
#include "engine/runtime/signal_bus.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Testing {
namespace {

using Journal = std::vector<std::string>;

class Worker final : public Object, public IInitializable, public ITickable, public IDisposable {
 public:
  Worker(Journal* journal, std::string name) : _journal(*journal), _name(std::move(name)) {}
  ~Worker() override { Note("freed"); }

  void Initialize() override { Note("initialised"); }
  void Tick() override { ++ticks; }
  void Dispose() override { Note("disposed"); }
  void Note(const std::string& what) { _journal.push_back(_name + " " + what); }

  // Writes "left" as the flow's locals are destroyed, whether it ran to its end or was cancelled
  // at co_await; a "left" with no "resumed" before it means cancelled. The 7 is the flow's own
  // result, not the task's.
  Task<int> After(Task<> task) {
    const Finally left([this] { Note("left"); });
    co_await task;
    Note("resumed");
    co_return 7;
  }

  int ticks = 0;

 private:
  Journal& _journal;
  std::string _name;
};

struct IHen {
  virtual ~IHen() = default;
};
struct Egg final : Object {
  Inject<IHen> hen{this};
};
struct Hen final : Object, IHen {
  Inject<Egg> egg{this};
};
struct Farmer final : Object {
  Lazy<IHen> hen{this};
};

Task<> FailLate(Object& owner) {
  co_await owner.Delay(2);
  co_await owner.RunInBackground([] { throw std::runtime_error("too late"); });
}

// The journal outlives the runtime, whose services write to it as they go.
struct WithJournal {
  Journal journal;
};

// The journal's base stands first because bases are destroyed in reverse order; swapped, the
// services would write their last entries to a journal already gone.
class LifetimeTest : protected WithJournal, public RuntimeTest {
 protected:
  std::shared_ptr<Scope> inner = scope.CreateChild("Inner");
};

TEST_F(LifetimeTest, ClosingDestroysFlowsWhateverTheyWaitFor) {
  Event<> event;
  const Completion<> outerWork;
  Ref<Worker> worker = inner->Make<Worker>(&journal, "w");
  const std::vector flows{worker->After(worker->Delay(1)), worker->After(event.Next(worker.Get())),
                          worker->After(outerWork.GetTask()), worker->After(worker->WaitUntil([] { return false; }))};
  // Only the flows hold the worker now, so it is freed once the last of them has gone.
  worker = nullptr;

  const Task<> closed = inner->Close();
  EXPECT_TRUE(journal.empty());
  Step();
  event.Raise();
  outerWork.Resolve();
  RunFor(2);

  EXPECT_TRUE(closed.IsDone());
  EXPECT_EQ(journal, (Journal{"w left", "w left", "w left", "w left", "w freed"}));
  for (const Task<int>& flow : flows) EXPECT_THROW(flow.Result(), Cancelled);
}

TEST_F(LifetimeTest, OuterFlowIsCancelledOnlyAfterTheInnerServicesHaveGoneInReverseOrder) {
  // Bound first, a is initialised last, since its order 1 comes after b's default. Disposing and
  // freeing run against the order of binding, b before a, and the outer flow, which waits for a's,
  // leaves only after both are freed.
  inner->Bind<Worker>(&journal, "a").WithId("a").InitializeOrder(1);
  inner->Bind<Worker>(&journal, "b").WithId("b");
  inner->Build();
  Worker& service = inner->Resolve<Worker>("a");
  const Task<int> flow = scope.Make<Worker>(&journal, "outer")->After(service.After(service.Delay(5)));
  Step(3);
  EXPECT_EQ(service.ticks, 3);

  Await(inner->Close());

  EXPECT_THROW(flow.Result(), Cancelled);
  EXPECT_EQ(journal, (Journal{"b initialised", "a initialised", "a left", "b disposed", "a disposed", "b freed",
                              "a freed", "outer left", "outer freed"}));
}

TEST_F(LifetimeTest, AFlowKeepsItsObjectAndResumesManyWaitersInline) {
  const Completion<> gate;
  // The flow alone keeps the first worker alive, as the Ref that Make returned is not stored. No
  // step follows gate.Resolve, so both waiters have to resume within that call.
  const Task<int> flow = scope.Make<Worker>(&journal, "first")->After(gate.GetTask());
  const Ref<Worker> second = scope.Make<Worker>(&journal, "second");
  const Task<> waiters = WhenAll(second->After(flow), second->After(flow));

  EXPECT_TRUE(gate.Resolve());
  EXPECT_FALSE(gate.Cancel());

  EXPECT_TRUE(waiters.HasSucceeded());
  EXPECT_EQ(journal.back(), "first freed");
  EXPECT_EQ(second->After(flow).Result(), 7);
}

TEST_F(LifetimeTest, AnObjectHeldPastItsScopeStartsNoFlowAndHasNoDependencies) {
  inner->Bind<Hen, IHen>();
  inner->Bind<Egg>();
  inner->Build();
  const Ref<Egg> egg = &inner->Resolve<Egg>();
  const Ref<Worker> worker = inner->Make<Worker>(&journal, "w");
  const Weak<Worker> watcher = worker;
  EXPECT_EQ(egg->hen.Get(), &inner->Resolve<IHen>());
  EXPECT_EQ(inner->Resolve<Hen>().egg.Get(), egg.Get());

  Await(inner->Close());

  // Closing the scope empties the weak reference although worker still holds the object. A flow
  // begun on it afterwards is cancelled before its body runs, so it leaves nothing in the journal.
  EXPECT_FALSE(watcher);
  EXPECT_THROW(worker->After({}).Result(), Cancelled);
  EXPECT_TRUE(journal.empty());
  EXPECT_THROW(egg->hen.Get(), std::logic_error);
}

TEST_F(LifetimeTest, AMissingBindingFailsTheBuildByName) {
  inner->Bind<Egg>().Eager();
  try {
    inner->Build();
    FAIL();
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Scope \"Inner\" lacks bindings:\n  IHen, needed by Egg");
  }
}

TEST_F(LifetimeTest, AnExportLastsAsLongAsItsScope) {
  scope.Build();
  const Ref<Farmer> farmer = scope.Make<Farmer>();
  inner->Bind<Hen, IHen>().Export();
  inner->Bind<Egg>();
  EXPECT_FALSE(farmer->hen);
  inner->Build();
  EXPECT_TRUE(farmer->hen);
  EXPECT_THROW(scope.Make<Egg>(), std::logic_error);

  Await(inner->Close());
  EXPECT_FALSE(farmer->hen);
}

TEST_F(LifetimeTest, AHandlerMayUnsubscribeAndDropItsOwnerAndTheEvent) {
  auto event = std::make_unique<Event<std::string>>();
  Ref<Worker> first = scope.Make<Worker>(&journal, "first");
  Ref<Worker> second = scope.Make<Worker>(&journal, "second");
  const Ref<Worker> third = scope.Make<Worker>(&journal, "third");
  // The handler captures self because first is null by the time it calls Note. The raise has to
  // keep the running handler, its owner and the remaining subscribers usable: second, freed before
  // its turn, is skipped, and third, subscribed twice and unsubscribed once, hears it once
  // although the event is gone.
  event->Subscribe(first.Get(), [&, self = first.Get()] {
    event->Unsubscribe(self);
    event.reset();
    first = second = nullptr;
    self->Note("survived");
  });
  event->Subscribe(second.Get(), &Worker::Note);
  event->Subscribe(third.Get(), &Worker::Note);
  event->Subscribe(third.Get(), &Worker::Note);
  event->Unsubscribe(third.Get(), &Worker::Note);

  event->Raise("heard");

  EXPECT_EQ(journal, (Journal{"second freed", "first survived", "first freed", "third heard"}));
}

TEST_F(LifetimeTest, WaitsFollowTheirClocksAndTokens) {
  CancellationSource source;
  int polls = 0;
  int seconds = 0;
  runtime.SetTimeScale(0);
  const Task<> scaled = probe->Delay(1);
  const Task<> unscaled = probe->DelayUnscaled(1);
  const Task<> polled = probe->WaitUntil([&] { return ++polls < 0; }, source.Token());
  Timer timer = probe->Every(1, [&] { ++seconds; });
  EXPECT_EQ(polls, 0);

  // Sixty steps make a second, so 59 leave the unscaled delay just short. Each of them polls once,
  // and the step after the cancel polls no more.
  Step(59);
  EXPECT_FALSE(unscaled.IsDone());
  source.Cancel();
  Step();
  EXPECT_TRUE(unscaled.IsDone());
  EXPECT_FALSE(scaled.IsDone());
  EXPECT_EQ(polls, 59);
  EXPECT_THROW(polled.Result(), Cancelled);

  runtime.SetTimeScale(2);
  RunFor(1);
  timer.Stop();
  RunFor(1);
  EXPECT_TRUE(scaled.IsDone());
  EXPECT_EQ(seconds, 2);
}

TEST_F(LifetimeTest, TheLoserOfARaceKeepsRunningAndAnUnheardFailureIsReported) {
  const auto former = Console::SetListener([this](auto, std::string_view line) { journal.emplace_back(line); });

  EXPECT_FALSE(Await(probe->EndsWithin(FailLate(*probe), 1)));
  // Given up on after 1 s, the flow fails at 2 s with nobody waiting for its result, so its
  // message goes to the console's listener.
  RunFor(2);

  Console::SetListener(former);
  EXPECT_EQ(journal, Journal{"too late"});
}

TEST_F(LifetimeTest, AnAbandonedCompletionReleasesItsWaiters) {
  Completion<int> completion;
  const Task<int> first = completion.GetTask();
  completion = {};
  EXPECT_THROW(first.Result(), Cancelled);
  EXPECT_FALSE(completion.IsDone());
}

TEST_F(LifetimeTest, APoolReusesAndIgnoresASecondReturn) {
  Pool<Probe> pool({.create = [this] { return scope.Make<Probe>(); }, .growth = PoolGrowth::Doubling});
  const Ref<Probe> item = pool.Spawn();
  pool.Despawn(item);
  // Were this counted, the item would be idle twice and the next two spawns would both hand it
  // out.
  pool.Despawn(item);
  EXPECT_EQ(pool.Spawn(), item);
  EXPECT_NE(pool.Spawn(), item);
  // With doubling, the pool grows from 1 to 2 items for the spawn before and from 2 to 4 for this
  // one; three are out, which leaves one idle.
  pool.Spawn();
  EXPECT_EQ(pool.IdleCount(), 1);
}

enum class Fruit { Apple, Pear = 5 };

TEST(NamesTest, EnumeratorsAndTypesGoByTheirPlainNames) {
  EXPECT_EQ(EnumName(Fruit::Pear), "Pear");
  // The value 3 lies in the gap between Apple's 0 and Pear's 5, so its number stands in for a
  // name.
  EXPECT_EQ(EnumName(static_cast<Fruit>(3)), "3");
  EXPECT_EQ(ParseEnum<Fruit>("Apple"), Fruit::Apple);
  EXPECT_EQ(ParseEnum<Fruit>(""), std::nullopt);
  EXPECT_EQ(TypeName(typeid(SignalBus)), TypeName<SignalBus>());
}

}  // namespace
}  // namespace Kelvo::Testing
