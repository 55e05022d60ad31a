#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

#include "engine/assets/texture.h"
#include "engine/host/allocator.h"
#include "engine/runtime/beside_the_game.h"
#include "engine/runtime/worker_pool.h"
#include "tests/support/own_process.h"

namespace Kelvo::Testing {
namespace {

// A thread's state letter in the scheduler's figures, R running or ready and S asleep, read without allocating, so as
// not to wait for the allocator's lock while another thread frees.
char ThreadState(pid_t thread) {
  std::array<char, 64> path{};
  fmt::format_to_n(path.data(), path.size() - 1, "/proc/self/task/{}/stat", thread);
  const int file = open(path.data(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return '?';
  std::array<char, 512> text{};
  const ssize_t got = read(file, text.data(), text.size() - 1);
  close(file);
  const std::string_view line(text.data(), got > 0 ? static_cast<size_t>(got) : 0);
  const size_t closing = line.rfind(')');
  return closing == std::string_view::npos || closing + 2 >= line.size() ? '?' : line[closing + 2];
}

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// How many threads of this process run at the lowest priority.
int IdleThreads() {
  int idle = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (sched_getscheduler(std::stoi(task.path().filename().string())) == SCHED_IDLE) ++idle;
  }
  return idle;
}

void Pin(pid_t thread, int core, int policy) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(thread, sizeof(set), &set);
  const sched_param priority{};
  sched_setscheduler(thread, policy, &priority);
}

// What a thread of a pool takes up, holding it until it is let go, and saying which thread it is.
struct Held {
  std::atomic<pid_t> thread = 0;
  std::atomic<bool> mayEnd = false;
  std::atomic<bool> ended = false;
};

// Lets every held thread end, back on every core at the usual priority, and waits for it, however the checks of a pool
// end: none may still read what it holds once that has gone.
class LetGo {
 public:
  LetGo(std::vector<std::shared_ptr<Held>>& held, const cpu_set_t& cores) : _held(held), _cores(cores) {}
  LetGo(const LetGo&) = delete;
  LetGo& operator=(const LetGo&) = delete;
  ~LetGo() {
    for (const std::shared_ptr<Held>& each : _held) {
      each->mayEnd = true;
      if (each->thread == 0) continue;
      sched_setaffinity(each->thread, sizeof(_cores), &_cores);
      const sched_param priority{};
      sched_setscheduler(each->thread, SCHED_OTHER, &priority);
    }
    sched_setaffinity(0, sizeof(_cores), &_cores);
    for (const std::shared_ptr<Held>& each : _held) {
      while (each->thread != 0 && !each->ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  std::vector<std::shared_ptr<Held>>& _held;
  cpu_set_t _cores;
};

struct Pool {
  std::string_view name;
  size_t threads;
  // Hands the pool some work, as the game's thread does.
  std::function<void(std::function<void()>)> ask;
};

// Handing a pool's threads some work never waits for one of them. On a busy machine the thread that an earlier ask woke
// may wait for a core; while it does, and another has gone back to waiting, a condition variable's signal waits for it
// to run, and the game's thread slept up to 27 ms so as a popup asked for its pictures to be decoded. Here the pool's
// threads share the asking thread's core at the lowest priority, so that none that is woken runs while it works, and
// one of them is moved to a core of its own to go back to waiting; the ask is counted in the asking thread's sleeps.
void HandEachPoolWork() {
  std::vector<std::unique_ptr<Texture>> textures;
  WorkerPool workers;
  const std::array pools{
      Pool{"decoding ahead", 4,
           [&textures](std::function<void()> work) {
             textures.push_back(std::make_unique<Texture>(
                 1, 1,
                 [work = std::move(work)] {
                   work();
                   return Bitmap::Blank(1, 1);
                 },
                 false));
             textures.back()->DecodeAhead();
           }},
      Pool{"work in the background", 2,
           [&workers](std::function<void()> work) { workers.Run(std::move(work)).RunSilent(); }},
  };
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  const int own = sched_getcpu();
  ASSERT_GE(own, 0);
  // A core of its own for the second thread where the process may use one; else it shares this one at the usual
  // priority, and runs as this thread waits for it to go back to waiting.
  int other = own;
  for (int core = 0; core < CPU_SETSIZE && other == own; ++core) {
    if (core != own && CPU_ISSET(core, &before)) other = core;
  }
  for (const Pool& pool : pools) {
    SCOPED_TRACE(pool.name);
    Pin(0, own, SCHED_OTHER);
    // Each job shares what it holds, which a thread that starts it only after a failed check still finds.
    std::vector<std::shared_ptr<Held>> held(pool.threads);
    for (std::shared_ptr<Held>& each : held) each = std::make_shared<Held>();
    const LetGo letGo(held, before);
    for (const std::shared_ptr<Held>& each : held) {
      pool.ask([each, own] {
        each->thread = static_cast<pid_t>(syscall(SYS_gettid));
        if (!each->mayEnd) Pin(0, own, SCHED_IDLE);
        while (!each->mayEnd) std::this_thread::yield();
        each->ended = true;
      });
    }
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    const auto isTaken = [](const std::shared_ptr<Held>& each) { return each->thread != 0; };
    for (int waited = 0; !std::ranges::all_of(held, isTaken) && waited < 500; ++waited) settle();
    ASSERT_TRUE(std::ranges::all_of(held, isTaken));

    // The first thread goes back to waiting, and an ask wakes it; it waits for the core that this one holds.
    held[0]->mayEnd = true;
    const auto isWaitingAgain = [](const Held& each) { return each.ended && ThreadState(each.thread) == 'S'; };
    for (int waited = 0; !isWaitingAgain(*held[0]) && waited < 500; ++waited) settle();
    ASSERT_TRUE(isWaitingAgain(*held[0]));
    pool.ask([] {});
    // The second, on a core of its own, takes that up and goes back to waiting, and stays there. This thread does not
    // sleep meanwhile.
    Pin(held[1]->thread, other, SCHED_OTHER);
    held[1]->mayEnd = true;
    const auto since = std::chrono::steady_clock::now();
    int asleep = 0;
    while (asleep < 100 && std::chrono::steady_clock::now() - since < std::chrono::seconds(5)) {
      asleep = isWaitingAgain(*held[1]) ? asleep + 1 : 0;
    }
    ASSERT_EQ(asleep, 100);
    const long sleeps = VoluntarySwitches();
    pool.ask([] {});
    EXPECT_EQ(VoluntarySwitches() - sleeps, 0);
  }
  Texture::WaitForDecodingAhead();
  workers.WaitUntilIdle();
  workers.Deliver();
  EXPECT_TRUE(std::ranges::all_of(textures, [](const auto& texture) { return texture->IsReadyAhead(); }));
}

// A thread lowered to the lowest priority cannot be raised again without the right to, and the threads that decode
// ahead last as long as their process: the pools are handed work in a process of their own, the test's program started
// afresh, which ends with its checks and gives their failures back as what it printed, so that the threads of this one
// stay as they were.
TEST(WakingTest, HandingAPoolWorkNeverWaitsForItsThreadsToRun) {
  CheckInAProcessOfTheirOwn(HandEachPoolWork);
  EXPECT_EQ(IdleThreads(), 0);
}

// How a pool's thread ran its piece of work: whether in the scheduler's batch class, and which thread it was.
struct HowItRan {
  bool wasBeside = false;
  pid_t thread = 0;
};

HowItRan HowItRuns() {
  return {.wasBeside = IsRunningBesideTheGame(), .thread = static_cast<pid_t>(syscall(SYS_gettid))};
}

// The threads that the game's thread wakes in its frames and goes on beside wait in the scheduler's batch class, so
// that a woken one takes no core from it: in a loop of a frame's shape, whose step woke four threads and went on, the
// step waited for a core over 2 ms in 394 of 3600 frames with the threads in the usual class, against 96 beside it.
// Each does its work in the usual class: what it holds meanwhile (the allocator's arena, the map of the process's
// memory) the game's thread may wait for, and on a loaded machine a thread of the batch class that was preempted there
// stood up to 50 ms on its core's queue.
TEST(WakingTest, APoolsThreadsWaitBesideTheGameAndWorkAtItsPace) {
  WorkerPool workers;
  std::promise<HowItRan> givenBack;
  MemoryGiver giver([&givenBack] { givenBack.set_value(HowItRuns()); });
  std::promise<HowItRan> decoded;
  Texture texture(
      1, 1,
      [&decoded] {
        decoded.set_value(HowItRuns());
        return Bitmap::Blank(1, 1);
      },
      false);
  texture.DecodeAhead();
  std::promise<HowItRan> worked;
  workers.Run([&worked] { worked.set_value(HowItRuns()); }).RunSilent();
  giver.Ask();
  for (auto& [name, ran] : {std::pair("decoding ahead", &decoded),
                            {"work in the background", &worked},
                            {"giving memory back", &givenBack}}) {
    SCOPED_TRACE(name);
    std::future<HowItRan> done = ran->get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const HowItRan how = done.get();
    EXPECT_FALSE(how.wasBeside) << "the work ran in the batch class";
    // Back beside the game as it waits for the next.
    const auto since = std::chrono::steady_clock::now();
    while (sched_getscheduler(how.thread) != SCHED_BATCH &&
           std::chrono::steady_clock::now() - since < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(sched_getscheduler(how.thread), SCHED_BATCH);
  }
  Texture::WaitForDecodingAhead();
  workers.WaitUntilIdle();
  workers.Deliver();
}

}  // namespace
}  // namespace Kelvo::Testing
