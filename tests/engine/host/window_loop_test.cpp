#include "engine/host/window_loop.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/mixer.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text.h"
#include "engine/host/allocator.h"
#include "engine/host/window.h"
#include "engine/input/input.h"
#include "engine/motion/animator.h"
#include "engine/motion/curve.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/console.h"
#include "engine/text/font.h"
#include "engine/widgets/scroll_view.h"
#include "tests/support/resident_memory.h"
#include "tests/support/scene_test.h"
#include "tests/support/thread_cpu.h"

namespace Kelvo::Engine {
namespace {

// The loop shows a frame exactly when what the screen shows changed, whatever changed it. Each test notes what it
// expects to move, frame by frame, and compares that with the frames shown.
class StillScreen : public Testing::SceneTest {
 protected:
  struct Frames {
    std::vector<bool> shown;
    // The frames whose look differs from the one before; the first always does.
    std::vector<bool> changed;

    // The first frame after `frame` that changed.
    int NextChange(int frame) const {
      return static_cast<int>(std::find(changed.begin() + frame + 1, changed.end(), true) - changed.begin());
    }
    int ShownCount() const { return static_cast<int>(std::count(shown.begin(), shown.end(), true)); }
  };

  // Runs frames of a 60th of a second, each after `act` has had its turn. `look` reads what the frame shows.
  Frames Run(int count, const std::function<std::string()>& look, const std::function<void(int)>& act = {}) {
    Frames result;
    std::string last;
    for (int frame = 0; frame < count; ++frame) {
      if (act) act(frame);
      result.shown.push_back(frames.Run(FrameSeconds));
      std::string seen = look();
      result.changed.push_back(frame == 0 || seen != last);
      last = std::move(seen);
    }
    return result;
  }

  // The frame whose step first reaches this time.
  static int FrameAt(float seconds) { return static_cast<int>(std::ceil(seconds / FrameSeconds - 0.001f)) - 1; }

  Window window{"Test", Window::Mode::Offscreen};
  WindowFrames frames{runtime, window};
};

// The first frame draws what was decoded while its scene was built, without decoding it again: a picture whose file
// is damaged after that still shows, and nothing is reported. Having drawn all of it, it leaves no work behind but the
// freeing of what was decoded, so the loop may wait on a screen that stands still once that is done.
TEST_F(StillScreen, TheFirstFrameDrawsWhatWasDecodedAhead) {
  Downloaded("LadyBug");
  ShowXml(R"(<Image sprite="ladybug_intro" size="600"/>)");
  AssetStore& assets = scope.Resolve<AssetStore>();
  const std::shared_ptr<Texture> texture = assets.GetSprite("ladybug_intro").texture;
  for (int waited = 0; !texture->IsReadyAhead() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(texture->IsReadyAhead());
  for (const std::string& key : assets.Keys("LadyBug")) {
    const std::filesystem::path file = dataFolder.Path() / "downloads" / assets.FindEntry(key)->digest;
    std::filesystem::remove(file);
    std::ofstream(file) << "damaged";
  }
  std::vector<std::string> reports;
  const Console::Listener former = Console::SetListener([&](auto, auto line) { reports.emplace_back(line); });
  EXPECT_TRUE(frames.Run(FrameSeconds));
  Console::SetListener(former);
  EXPECT_EQ(reports, std::vector<std::string>());
  // What was decoded ahead is freed on a worker, which the next step hears of.
  runtime.GetWorkers().WaitUntilIdle();
  EXPECT_FALSE(frames.Run(FrameSeconds));
  EXPECT_GT(frames.StillSeconds(), 0);
}

// A tween that waits out its delay and a clip that a timer starts each move in the frame that their time comes, and
// are shown from that frame on, though nothing was shown for a second before.
TEST_F(StillScreen, ATweenOrAClipThatStartsAfterAStillPeriodIsShownOnTime) {
  const Ref<Animator> chest = ShowXml<Animator>(R"(
    <Animator>
      <Image name="Lid" sprite="coin" size="100"/>
      <clip name="Open"><track node="Lid" property="offset" keys="0: 0 0; 0.5: 0 300"/></clip>
    </Animator>)");
  Node& lid = *chest->GetNode().Find("Lid");
  const Ref<Node> star = ShowXml(R"(<Image sprite="star" size="100" at="-300 0"/>)");
  Tweens::LocalMoveX(star, 300, 0.5f).SetDelay(1);
  probe->After(2, [&] { chest->Play("Open"); });

  const Frames run = Run(200, [&] { return fmt::format("{} {}", lid.LocalPosition().y, star->LocalPosition().x); });
  EXPECT_EQ(run.shown, run.changed);
  EXPECT_EQ(run.NextChange(0), FrameAt(1));
  EXPECT_EQ(run.NextChange(FrameAt(1.6f)), FrameAt(2));
  EXPECT_GE(run.ShownCount(), 55);
}

// Steps as the window's loop does, where each wait for input times out. A tween that a timer starts after a second of
// standing still, and a clip that another starts a second later, each first move in a frame of the usual length, the
// one that reaches their time, while the loop waited through most of the still seconds.
TEST_F(StillScreen, WhileNothingMovesTheLoopWaitsAndWhatFallsDueStartsOnTime) {
  const Ref<Animator> chest = ShowXml<Animator>(R"(
    <Animator>
      <Image name="Lid" sprite="coin" size="100"/>
      <clip name="Open"><track node="Lid" property="offset" keys="0: 0 0; 0.5: 0 300"/></clip>
    </Animator>)");
  Node& lid = *chest->GetNode().Find("Lid");
  const Ref<Node> star = ShowXml(R"(<Image sprite="star" size="100" at="-300 0"/>)");
  probe->After(1, [&] { Tweens::LocalMoveX(star, 300, 0.5f); });
  probe->After(2, [&] { chest->Play("Open"); });

  struct Start {
    double end = 0;
    float elapsed = 0;
  };
  std::optional<Start> starStart;
  std::optional<Start> lidStart;
  int steps = 0;
  double waited = 0;
  const auto step = [&](float elapsed) {
    const glm::vec2 before(star->LocalPosition().x, lid.LocalPosition().y);
    const bool shown = frames.Run(elapsed);
    // These steps take no time, where the loop sleeps out a frame after each: a job handed to a worker would
    // otherwise hold the count up for as many steps as fit into its thread's start.
    runtime.GetWorkers().WaitUntilIdle();
    ++steps;
    if (!starStart && star->LocalPosition().x != before.x) starStart = Start{runtime.Time(), elapsed};
    if (!lidStart && lid.LocalPosition().y != before.y) lidStart = Start{runtime.Time(), elapsed};
    return shown;
  };
  for (double still = 0; runtime.Time() < 3; still = frames.StillSeconds()) {
    waited += still;
    step(still > 0 ? static_cast<float>(still) : FrameSeconds);
  }

  ASSERT_TRUE(starStart && lidStart);
  EXPECT_FLOAT_EQ(starStart->elapsed, FrameSeconds);
  EXPECT_GE(starStart->end, 1 - 1e-5);
  EXPECT_LT(starStart->end, 1 + FrameSeconds);
  EXPECT_FLOAT_EQ(lidStart->elapsed, FrameSeconds);
  EXPECT_GE(lidStart->end, 2 - 1e-5);
  EXPECT_LT(lidStart->end, 2 + FrameSeconds);
  // Three seconds at 60 frames a second are 180 steps; the two half seconds of motion take 60 of them.
  EXPECT_GT(waited, 1.5);
  EXPECT_LT(steps, 100);
}

// A tween waiting out its delay lets the loop wait too, and first moves in a frame of the usual length, the one that
// reaches the end of its delay, on the game's clock or the real one.
TEST_F(StillScreen, ATweenWaitingOutItsDelayLetsTheLoopWaitAndStartsOnTime) {
  const Ref<Node> star = ShowXml(R"(<Image sprite="star" size="100" at="-300 0"/>)");
  const Ref<Node> moon = ShowXml(R"(<Image sprite="star" size="100" at="300 0"/>)");
  runtime.SetTimeScale(0.5f);
  // At half speed, the game's second lasts two.
  Tweens::LocalMoveX(star, 300, 0.25f).SetDelay(1);
  Tweens::LocalMoveX(moon, -300, 0.5f).SetDelay(1).SetUnscaled();
  std::optional<std::pair<double, float>> starStart;
  std::optional<std::pair<double, float>> moonStart;
  int steps = 0;
  for (double still = 0; runtime.Time(Clock::Unscaled) < 3; still = frames.StillSeconds()) {
    const float elapsed = still > 0 ? static_cast<float>(still) : FrameSeconds;
    const glm::vec2 before(star->LocalPosition().x, moon->LocalPosition().x);
    frames.Run(elapsed);
    // As above, a frame's sleep lets a worker's job end before the next step.
    runtime.GetWorkers().WaitUntilIdle();
    ++steps;
    const double now = runtime.Time(Clock::Unscaled);
    if (!starStart && star->LocalPosition().x != before.x) starStart.emplace(now, elapsed);
    if (!moonStart && moon->LocalPosition().x != before.y) moonStart.emplace(now, elapsed);
  }

  ASSERT_TRUE(starStart && moonStart);
  for (const auto& [start, until] : {std::pair(*starStart, 2.0), std::pair(*moonStart, 1.0)}) {
    EXPECT_FLOAT_EQ(start.second, FrameSeconds);
    EXPECT_GE(start.first, until - 1e-5);
    EXPECT_LT(start.first, until + FrameSeconds);
  }
  // Three seconds at 60 frames a second are 180 steps; the two half seconds of motion take 60 of them.
  EXPECT_LT(steps, 90);
}

// A looping clip of 20 poses a second, which moves one part for half its length and another for a sixth, wakes the
// loop just at each pose that differs from the one before, and shows it then: the poses and their times are those of a
// step in every frame, in a step for each change and a few more.
TEST_F(StillScreen, AClipOfARateWakesTheLoopAtItsNextChangeAndShowsEachOnTime) {
  constexpr const char* SparkKeys = "0: 0.2; 0.6: 1.2 InOutSine; 1.2: 0.2 InOutSine; 2.4: 0.2";
  constexpr const char* SignKeys = "0: 1; 1.8: 1; 2: 1.12 OutQuad; 2.2: 1 InQuad; 2.4: 1";
  const Ref<Animator> twinkle = ShowXml<Animator>(fmt::format(R"(
    <Animator play="Twinkle">
      <Image name="Spark" sprite="star" size="40"/><Image name="Sign" sprite="coin" size="90"/>
      <clip name="Twinkle" rate="20" loop="true">
        <track node="Spark" property="scale" keys="{}"/><track node="Sign" property="scale" keys="{}"/>
      </clip>
    </Animator>)",
                                                              SparkKeys, SignKeys));
  const Node& spark = *twinkle->GetNode().Find("Spark");
  const Node& sign = *twinkle->GetNode().Find("Sign");
  const Curve sparkCurve = Curve::Parse(SparkKeys);
  const Curve signCurve = Curve::Parse(SignKeys);

  constexpr double Loops = 2;
  const double start = runtime.Time();
  Vec2 shown(spark.Scale().x, sign.Scale().x);
  int steps = 0;
  int changes = 0;
  for (double still = 0; runtime.Time() - start < 2.4 * Loops - 0.01; still = frames.StillSeconds()) {
    frames.Run(still > 0 ? static_cast<float>(still) : FrameSeconds);
    ++steps;
    const Vec2 now(spark.Scale().x, sign.Scale().x);
    if (now == shown) continue;
    shown = now;
    ++changes;
    // A change comes just at its pose, 1/20 s apart, and shows that pose.
    const double elapsed = runtime.Time() - start;
    const double pose = std::round(elapsed * 20) / 20;
    EXPECT_NEAR(elapsed, pose, 1e-3) << changes;
    const float inLoop = static_cast<float>(std::fmod(pose + 1e-4, 2.4) - 1e-4);
    EXPECT_NEAR(now.x, sparkCurve.Evaluate(inLoop), 1e-4) << elapsed;
    EXPECT_NEAR(now.y, signCurve.Evaluate(inLoop), 1e-4) << elapsed;
  }
  // Each loop changes the spark at 24 poses and the sign at 8, the two in one pose at none, over 144 frames of 60 a
  // second.
  EXPECT_EQ(changes, 32 * Loops);
  EXPECT_LT(steps, 42 * Loops) << changes;
}

// A key pressed while the loop waits on a still screen is handled as soon as the wait ends, not a frame later, and in a
// step of the usual length, so that what it starts moves from its first frame: the loop brings the game up to a frame
// before it first.
TEST_F(StillScreen, InputThatEndsAWaitIsHandledAtOnce) {
  using Clock = std::chrono::steady_clock;
  constexpr int Presses = 5;
  ShowXml(R"(<Image sprite="coin" size="100"/>)");
  std::atomic<Clock::rep> sent{0};
  std::vector<Clock::duration> delays;
  std::vector<float> steps;
  runtime.ProcessScope().Resolve<Input>().KeyPressed.Subscribe(&*probe, [&](auto) {
    delays.push_back(Clock::now() - Clock::time_point(Clock::duration(sent.load())));
    steps.push_back(runtime.DeltaTime());
    if (delays.size() == Presses) runtime.RequestQuit();
  });
  probe->After(10, [&] { runtime.RequestQuit(); });
  // Each press comes while the screen stands still; a loaded machine may be late to any one of them, but not to all.
  std::thread presser([&] {
    for (int press = 0; press < Presses; ++press) {
      std::this_thread::sleep_for(std::chrono::milliseconds(450));
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_ESCAPE;
      sent = Clock::now().time_since_epoch().count();
      SDL_PushEvent(&key);
    }
  });
  RunInWindow(runtime, window);
  presser.join();
  ASSERT_EQ(delays.size(), size_t{Presses});
  EXPECT_LT(*std::ranges::min_element(delays), std::chrono::milliseconds(16));
  // A press comes anywhere in a wait of a third of a second; a step that ran the wait out would be up to that long.
  EXPECT_GE(std::ranges::count_if(steps, [](float step) { return step < FrameSeconds + 0.006f; }), Presses - 1)
      << fmt::format("{}", fmt::join(steps, " "));
}

// Work that another thread has finished, such as an answer that has come, wakes a loop that waits on a still screen
// at once: it is not left for the end of the wait, up to a third of a second later.
TEST_F(StillScreen, AWakeFromAnotherThreadEndsAWaitAtOnce) {
  using Clock = std::chrono::steady_clock;
  constexpr int Wakes = 6;
  ShowXml(R"(<Image sprite="coin" size="100"/>)");
  std::vector<Clock::duration> delays;
  probe->After(10, [&] { runtime.RequestQuit(); });
  std::thread waker([&] {
    for (int wake = 0; wake < Wakes; ++wake) {
      std::this_thread::sleep_for(std::chrono::milliseconds(450));
      runtime.Post([&, sent = Clock::now()] {
        delays.push_back(Clock::now() - sent);
        if (delays.size() == Wakes) runtime.RequestQuit();
      });
      runtime.Wake();
    }
  });
  RunInWindow(runtime, window);
  waker.join();
  ASSERT_EQ(delays.size(), size_t{Wakes});
  std::vector<double> milliseconds;
  for (const Clock::duration delay : delays)
    milliseconds.push_back(std::chrono::duration<double, std::milli>(delay).count());
  // A loaded machine may be late to any one of them, but not to most.
  EXPECT_GE(std::ranges::count_if(milliseconds, [](double delay) { return delay < 16; }), Wakes / 2)
      << fmt::format("{}", fmt::join(milliseconds, " "));
}

// The loop steps its first frame at once, a frame's time long: the player is waiting for the first picture.
TEST_F(StillScreen, TheFirstFrameIsSteppedAtOnce) {
  using Clock = std::chrono::steady_clock;
  ShowXml(R"(<Image sprite="coin" size="100"/>)");
  std::optional<Clock::duration> firstAfter;
  float firstStep = 0;
  const Clock::time_point started = Clock::now();
  runtime.FrameStarting.Subscribe(&*probe, [&] {
    if (firstAfter) return;
    firstAfter = Clock::now() - started;
    firstStep = runtime.DeltaTime();
    runtime.RequestQuit();
  });
  RunInWindow(runtime, window);
  ASSERT_TRUE(firstAfter);
  // A frame that slept first would come a frame's time after the loop began.
  EXPECT_LT(*firstAfter, std::chrono::milliseconds(16));
  EXPECT_NEAR(firstStep, FrameSeconds, 0.002f);
}

// A game that is heard, on a driver that swallows the sound. Its mixer is made before the window's loop, as the game's
// is while the window opens.
class HeardWindow : public Testing::SceneTest {
 protected:
  HeardWindow() : SceneTest(/*isAudible=*/true) {}
  ~HeardWindow() override { unsetenv("SDL_AUDIODRIVER"); }

  // Runs a frame, and lets the workers end what it handed them, as the device's opening.
  void RunFrame() {
    frames.Run(FrameSeconds);
    runtime.GetWorkers().WaitUntilIdle();
  }

  const bool isDriverChosen = setenv("SDL_AUDIODRIVER", "dummy", true) == 0;
  Mixer& mixer = scope.Resolve<Mixer>();
  Window window{"Test", Window::Mode::Offscreen};
  WindowFrames frames{runtime, window};
};

// The sound device opens only once the first picture has shown: its opening loads the sound system's libraries while
// the window loads the driver, which waits for each. Frames that show nothing keep it closed.
TEST_F(HeardWindow, TheSoundDeviceOpensOnlyOnceTheFirstPictureHasShown) {
  ASSERT_TRUE(isDriverChosen);
  for (int frame = 0; frame < 5; ++frame) RunFrame();
  EXPECT_FALSE(window.FirstPictureShown());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  ShowXml(R"(<Image sprite="coin" size="100"/>)");
  for (int frame = 0; frame < 5 && SDL_WasInit(SDL_INIT_AUDIO) == 0; ++frame) RunFrame();
  EXPECT_TRUE(window.FirstPictureShown());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // The opening ends on the game's thread in the next frame; the mixer then has the device, which it closes as it goes.
  RunFrame();
  EXPECT_TRUE(mixer.IsHeard());
}

// What the loop may wait for: nothing while anything runs or waits to be run, else up to what falls due first, on the
// clock it runs on.
TEST_F(StillScreen, TheLoopWaitsOnlyUntilWhatFallsDue) {
  const auto stillAfterAFrame = [&] {
    frames.Run(FrameSeconds);
    return frames.StillSeconds();
  };
  const double longest = stillAfterAFrame();
  EXPECT_GT(longest, 0.2);

  // Up to a frame before it, so that the frame in which it falls due is of the usual length.
  Timer soon = probe->Every(0.1f, [] {}, Clock::Unscaled);
  EXPECT_NEAR(stillAfterAFrame(), 0.1 - FrameSeconds - 0.0158, 0.002);
  soon.Stop();
  runtime.SetTimeScale(0.5f);
  Timer scaled = probe->After(0.1f, [] {});
  EXPECT_NEAR(stillAfterAFrame(), 0.2 - FrameSeconds - 0.0158, 0.002);
  scaled.Stop();
  runtime.SetTimeScale(1);
  EXPECT_DOUBLE_EQ(stillAfterAFrame(), longest);

  const Ref<Node> star = ShowXml(R"(<Image sprite="star" size="100"/>)");
  Tweens::LocalMoveX(star, 300, 0.5f);
  EXPECT_EQ(stillAfterAFrame(), 0);
  RunFor(0.6f);
  EXPECT_DOUBLE_EQ(stillAfterAFrame(), longest);
  runtime.Post([] {});
  EXPECT_EQ(frames.StillSeconds(), 0);
  EXPECT_DOUBLE_EQ(stillAfterAFrame(), longest);
  const Task<> waiting = probe->WaitUntil([] { return false; });
  EXPECT_EQ(stillAfterAFrame(), 0);
}

// Particles are shown while they fly and not once they have gone.
TEST_F(StillScreen, ParticlesAreShownWhileTheyFly) {
  const Ref<ParticleEmitter> sparks = ShowXml<ParticleEmitter>(
      R"(<ParticleEmitter sprite="star" autoplay="false" burst="8" lifetime="0.3" speed="100 300"/>)");
  int flying = 0;
  const Frames run = Run(
      90, [&] { return fmt::format("{}", sparks->ParticleCount() > 0 ? ++flying : 0); },
      [&](int frame) {
        if (frame == 30) sparks->Play();
      });
  EXPECT_EQ(run.shown, run.changed);
  EXPECT_EQ(run.NextChange(0), 30);
  EXPECT_GE(run.ShownCount(), 15);
  EXPECT_FALSE(run.shown.back());
}

// A tap that focuses a text field shows its caret, which is then shown as it blinks.
TEST_F(StillScreen, ATappedFieldShowsItsCaretAsItBlinks) {
  const Ref<Node> field = Show("InputField");
  Node& caret = *field->Find("Caret");
  Input& input = scope.Resolve<Input>();
  const Frames run = Run(
      150, [&] { return fmt::format("{} {}", caret.IsVisible(), caret.WorldPosition().x); },
      [&](int frame) {
        if (frame == 20) input.Enqueue(WindowEvents::PointerDown{field->WorldPosition()});
        if (frame == 22) input.Enqueue(WindowEvents::PointerUp{field->WorldPosition()});
      });
  EXPECT_EQ(run.shown, run.changed);
  EXPECT_GT(run.NextChange(0), 20);
  EXPECT_GE(run.ShownCount(), 4);
}

// The sanitizer's allocator keeps its own books and gives nothing back when the C library's is asked to.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
using Testing::ResidentMegabytes;
using Testing::ThreadCpu;

// What a screen frees after its textures have gone, such as the driver's blocks for the frames after it, is given back
// to the system once that has settled, without another screen going.
TEST_F(StillScreen, GivesBackWhatAScreenFreesAfterItsTexturesHaveGone) {
  const Ref<Node> popup = ShowXml(R"(<Image sprite="star" size="100" at="-300 0"/>)");
  // Something goes on moving in the town below, so that frames are drawn.
  const Ref<Node> sparkle = ShowXml(R"(<Image sprite="coin" size="100" at="0 -300"/>)");
  Tweens::LocalMoveX(sparkle, 300, 10);
  const auto runFor = [&](std::chrono::milliseconds time) {
    for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
      frames.Run(FrameSeconds);
      runtime.GetWorkers().WaitUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  };
  runFor(std::chrono::milliseconds(100));
  popup->Destroy();
  // Its texture goes, and what was free then is given back.
  runFor(Renderer::UnlistedTime + std::chrono::milliseconds(300));
  // Then the screen frees 32 MB in blocks below those mapped on their own, which a block allocated after them keeps
  // from the top of the heap.
  constexpr size_t Blocks = 8192;
  std::vector<std::unique_ptr<char[]>> freed;
  for (size_t block = 0; block < Blocks; ++block) {
    freed.push_back(std::make_unique<char[]>(4096));
    std::fill_n(freed.back().get(), 4096, 1);
  }
  const auto kept = std::make_unique<char[]>(64);
  freed.clear();
  const double before = ResidentMegabytes();
  // While the town below moves, the giving back may wait up to a second for it to stand still.
  runFor(std::chrono::milliseconds(3500));
  EXPECT_LT(ResidentMegabytes(), before - 8);
}

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// Giving free memory back holds the allocator's arenas while it runs, which takes the longer the more free blocks there
// are: done in a frame of the game's thread, it took that frame 9.7-27 ms on a busy machine. No frame spends it after a
// screen has gone, whether the screen below then stands still or goes on moving, and the memory is given back all the
// same. Where the screen stands still, the loop waits meanwhile, and what the game's thread allocates once the wait has
// ended waits for no giving back either: an allocation that slept, not one that only waited for a core. Each frame's
// CPU is counted rather than its wall clock, which a busy machine stretches.
class GivingBack : public StillScreen {
 protected:
  void Check(bool isMoving) {
    const Ref<Node> popup = ShowXml(R"(<Image sprite="star" size="100" at="-300 0"/>)");
    const Ref<Node> sparkle = ShowXml(R"(<Image sprite="coin" size="100" at="0 -300"/>)");
    if (isMoving) Tweens::LocalMoveX(sparkle, 300, 10);
    for (int frame = 0; frame < 6; ++frame) frames.Run(FrameSeconds);
    runtime.GetWorkers().WaitUntilIdle();
    // The least CPU that a giving back of them takes, over a few turns, bounds what a frame may spend.
    std::chrono::nanoseconds givingBack = std::chrono::nanoseconds::max();
    for (int turn = 0; turn < 3; ++turn) {
      LeaveFreeBlocks();
      const auto cpu = ThreadCpu();
      GiveFreeMemoryBack();
      givingBack = std::min(givingBack, ThreadCpu() - cpu);
    }
    ASSERT_GT(givingBack, std::chrono::milliseconds(1));
    LeaveFreeBlocks();
    const double before = ResidentMegabytes();

    popup->Destroy();
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds longestFrame{};
    Clock::duration longestSleepingAllocation{};
    double still = 0;
    for (const auto end = Clock::now() + Renderer::UnlistedTime + std::chrono::milliseconds(2500);
         Clock::now() < end;) {
      if (still > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(still));
        const auto start = Clock::now();
        const auto slept = VoluntarySwitches();
        void* const block = ::operator new(64 * 1024);
        if (VoluntarySwitches() != slept) {
          longestSleepingAllocation = std::max(longestSleepingAllocation, Clock::now() - start);
        }
        ::operator delete(block);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
      const auto cpu = ThreadCpu();
      frames.Run(still > 0 ? static_cast<float>(still) : FrameSeconds);
      longestFrame = std::max(longestFrame, ThreadCpu() - cpu);
      still = frames.StillSeconds();
    }
    EXPECT_LT(ResidentMegabytes(), before - 32);
    EXPECT_LT(longestFrame, givingBack / 2);
    EXPECT_LT(longestSleepingAllocation, givingBack / 2);
  }

 private:
  // Free blocks of three pages each, apart, between kept ones: 96 MB, which the giving back hands over block by block.
  void LeaveFreeBlocks() {
    constexpr size_t Blocks = 8000;
    constexpr size_t BlockBytes = 12 * 1024;
    std::vector<std::unique_ptr<char[]>> freed;
    for (size_t block = 0; block < Blocks; ++block) {
      freed.push_back(std::make_unique<char[]>(BlockBytes));
      std::fill_n(freed.back().get(), BlockBytes, 1);
      if (_kept.size() < Blocks) _kept.push_back(std::make_unique<char[]>(32));
    }
  }

  std::vector<std::unique_ptr<char[]>> _kept;
};

TEST_F(GivingBack, NoFrameWaitsForItWhereTheScreenBelowStandsStill) { Check(false); }

TEST_F(GivingBack, NoFrameWaitsForItWhereTheScreenBelowMoves) { Check(true); }
#endif

// Frames of a window that opened on its own thread, and so holds a frame whose pictures are not in yet.
class HoldingWindow : public Testing::SceneTest {
 protected:
  // Runs frames until the window is open and shows its picture, and then a few more, past the frames that are drawn
  // whole as it opens.
  void Open() {
    ShowXml(R"(<Image sprite="star" size="100"/>)");
    int settled = 0;
    for (int frame = 0; frame < 1000 && settled < 10; ++frame) {
      frames.Run(FrameSeconds);
      const bool isOpen = window.HoldsFrames() && window.FramesShown() > 0 && !window.IsHoldingFrame();
      settled = isOpen ? settled + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(settled, 10);
  }

  // As when the language changes, no glyph but the Latin ones is drawn; then how many of the words' glyphs are.
  static std::function<int64_t()> ForgetAllBut(const std::string& words) {
    Font::ForgetPictures();
    Font& font = Font::Get(FontWeight::Black);
    std::vector<ShapedGlyph> glyphs = font.Shape(words);
    EXPECT_TRUE(std::ranges::none_of(glyphs, [](const ShapedGlyph& glyph) { return glyph.id == 0; }));
    return [&font, glyphs = std::move(glyphs)] {
      return std::ranges::count_if(glyphs, [&](const ShapedGlyph& glyph) { return font.HasPicture(glyph.id); });
    };
  }

  static constexpr float FrameSeconds = 1 / 60.f;
  Window window{"Test", Window::Mode::Offscreen, Window::Opening::OnItsOwnThread};
  WindowFrames frames{runtime, window};
};

// A text of new words has its glyphs drawn a few a frame while the window goes on showing the frame before, not all in
// the frame that first shows it: a page of new Japanese words took that frame 18 ms. The frame that shows the text has
// every one of them.
TEST_F(HoldingWindow, DrawsATextsNewGlyphsAFewAFrameWhileItShowsTheFrameBefore) {
  Open();
  const std::string words = "亀梅桃梨栗柿菊蘭藤萩椿楓鮭鰐";
  const std::function<int64_t()> drawn = ForgetAllBut(words);
  ASSERT_EQ(drawn(), 0);
  ShowXml(fmt::format(R"(<Text text="{}" font-size="80" size="900 200"/>)", words));
  const int64_t shown = window.FramesShown();
  int held = 0;
  for (; held < 200 && !frames.Run(FrameSeconds); ++held) {
    EXPECT_TRUE(window.IsHoldingFrame());
    EXPECT_EQ(frames.StillSeconds(), 0);
  }
  EXPECT_GT(held, 1) << "the glyphs are spread over the frames held";
  EXPECT_LT(held, 200);
  EXPECT_EQ(window.FramesShown(), shown + 1);
  EXPECT_EQ(drawn(), 14);
}

// A frame whose own work took all of its time, as one that handles the press that changes the language, leaves the new
// glyphs to the frames after it, where it drew a share of them besides; those draw them all, and show the text once.
TEST_F(HoldingWindow, LeavesTheGlyphsToTheFramesAfterOneWhoseOwnWorkTookItsTime) {
  // Its time, or all but what the longest glyph takes, which would carry the frame past it.
  for (const std::chrono::nanoseconds work :
       {std::chrono::nanoseconds(WindowFrames::FrameWork),
        std::chrono::nanoseconds(WindowFrames::FrameWork - WindowFrames::LongestGlyph)}) {
    SCOPED_TRACE(work.count());
    Open();
    const std::string words = "亀梅桃梨栗柿菊蘭藤萩椿楓鮭鰐";
    const std::function<int64_t()> drawn = ForgetAllBut(words);
    ShowXml(fmt::format(R"(<Text text="{}" font-size="80" size="900 200"/>)", words));
    runtime.Post([work] {
      const auto end = std::chrono::steady_clock::now() + work;
      while (std::chrono::steady_clock::now() < end) continue;
    });
    const int64_t shown = window.FramesShown();
    ASSERT_FALSE(frames.Run(FrameSeconds));
    EXPECT_EQ(drawn(), 0);
    for (int frame = 0; frame < 200 && !frames.Run(FrameSeconds); ++frame) continue;
    EXPECT_EQ(drawn(), 14);
    EXPECT_EQ(window.FramesShown(), shown + 1);
  }
}

// Glyphs still waited for half a second into the wait, as where the loop's frames wait for a core, go on being drawn a
// share a frame, where one frame drew all that were left; and a frame that the window may hold no longer draws what its
// texts lack itself, where it showed them without it and the next frame drew the rest. Either way the window shows the
// text once, whole.
TEST_F(HoldingWindow, DrawsABacklogOfGlyphsAShareAFrameAndNeverShowsATextWithoutThem) {
  struct Case {
    const char* name;
    std::chrono::milliseconds wait;
    // Whether the frame after the wait draws only a share of what is left.
    bool isShare;
  };
  for (const Case& test :
       {Case{"late", WindowFrames::LongestGlyphWait, true}, Case{"no longer held", Renderer::LongestHold, false}}) {
    SCOPED_TRACE(test.name);
    Open();
    const std::string words = "亀梅桃梨栗柿菊蘭藤萩椿楓鮭鰐鶴鷺鴨鷹鳩燕雀鷲鴎鵜";
    const std::function<int64_t()> drawn = ForgetAllBut(words);
    const Ref<Node> text = ShowXml(fmt::format(R"(<Text text="{}" font-size="40" size="1000 100"/>)", words));
    const int64_t shown = window.FramesShown();
    ASSERT_FALSE(frames.Run(FrameSeconds));
    ASSERT_LT(drawn(), 24);
    std::this_thread::sleep_for(test.wait);
    bool isShown = frames.Run(FrameSeconds);
    EXPECT_EQ(isShown, !test.isShare);
    if (test.isShare) EXPECT_LT(drawn(), 24) << "a share, not all that were left";
    for (int frame = 0; frame < 200 && !isShown; ++frame) isShown = frames.Run(FrameSeconds);
    EXPECT_EQ(drawn(), 24);
    for (int frame = 0; frame < 10; ++frame) frames.Run(FrameSeconds);
    EXPECT_EQ(window.FramesShown(), shown + 1) << "shown once, with every glyph";
    text->Destroy();
    for (int frame = 0; frame < 10; ++frame) frames.Run(FrameSeconds);
  }
}

// Glyphs asked for by a text that went before they were drawn are drawn all the same, a share a frame, and then the
// loop waits for input again, where it had gone on stepping at the usual pace until another text asked for glyphs.
TEST_F(HoldingWindow, DrawsTheGlyphsOfATextThatWentAndThenWaitsForInput) {
  Open();
  const std::string words = "亀梅桃梨栗柿菊蘭藤萩椿楓鮭鰐";
  const std::function<int64_t()> drawn = ForgetAllBut(words);
  const Ref<Node> text = ShowXml(fmt::format(R"(<Text text="{}" font-size="60" size="900 200"/>)", words));
  frames.Run(FrameSeconds);
  ASSERT_TRUE(Font::HasAsked());
  text->Destroy();
  for (int frame = 0; frame < 200 && frames.StillSeconds() == 0; ++frame) frames.Run(FrameSeconds);
  EXPECT_FALSE(Font::HasAsked());
  EXPECT_EQ(drawn(), 14);
  EXPECT_GT(frames.StillSeconds(), 0);
}

// A list dragged onto rows of new words goes on moving: their glyphs, a few a row, are drawn in the frame that brings
// them in, where a frame held for them would stop the drag.
TEST_F(HoldingWindow, ADraggedListDrawsTheNewGlyphsOfItsRowsWithoutHoldingAFrame) {
  Open();
  const std::string words = "鶴亀鷺鴨";
  const std::function<int64_t()> drawn = ForgetAllBut(words);
  ASSERT_EQ(drawn(), 0);
  const Ref<ScrollView> list = ShowXml<ScrollView>(R"(
    <ScrollView size="400"><Node name="Content" size="400 4000"><Text text="Row" size="400 100"/></Node></ScrollView>)");
  list->SetOffset(0);
  for (int frame = 0; frame < 10; ++frame) frames.Run(FrameSeconds);

  Input& input = scope.Resolve<Input>();
  input.Enqueue(WindowEvents::PointerDown{{0, -150}});
  int held = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    input.Enqueue(WindowEvents::PointerMove{{0, -150 + 5.f * frame}});
    // A row comes in with a name not shown before, as a recycled row is given the next one.
    if (frame == 30) list->Content().Children().front()->Get<Text>().SetText(words);
    frames.Run(FrameSeconds);
    if (window.IsHoldingFrame()) ++held;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  input.Enqueue(WindowEvents::PointerUp{{0, 150}});
  frames.Run(FrameSeconds);
  EXPECT_GT(list->Offset(), 200);
  EXPECT_EQ(drawn(), 4);
  EXPECT_EQ(held, 0);
}

// While the game is minimised no frame is drawn, and so none gives back what only the next frame would draw into: the
// picture of the frame on show, where frames are shown whole, goes as the loop pauses.
class MinimisedWindow : public Testing::SceneTest {
 protected:
  // The context's live textures and framebuffers, among the first thousands.
  static std::pair<int, int> LivePictures() {
    const auto count = [](const char* kind) {
      const auto isLive = reinterpret_cast<GLboolean (*)(GLuint)>(SDL_GL_GetProcAddress(kind));
      int live = 0;
      for (GLuint name = 1; name < 4096; ++name) live += isLive(name) == GL_TRUE ? 1 : 0;
      return live;
    };
    return {count("glIsTexture"), count("glIsFramebuffer")};
  }

  Window window{"Test", Window::Mode::Offscreen, Window::Opening::Here, Window::Showing::WholeFrames};
};

TEST_F(MinimisedWindow, GivesBackThePictureOfTheFrameOnShow) {
  // Something small moves, so that each frame draws only a part of the window, into the picture of the frame on show.
  const Ref<Node> sparkle = ShowXml(R"(<Image sprite="coin" size="100" at="0 -300"/>)");
  Tweens::LocalMoveX(sparkle, 300, 10);
  int frame = 0;
  std::pair<int, int> beforePause;
  runtime.FrameStarting.Subscribe(&*probe, [&] {
    if (++frame != 30) return;
    beforePause = LivePictures();
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimised);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  RunInWindow(runtime, window);
  ASSERT_GE(frame, 30);
  EXPECT_EQ(LivePictures(), std::pair(beforePause.first - 1, beforePause.second - 1));
}

// The calling thread's times, against the system's clock of its CPU: its work counts, up to the moment it asks, though
// nothing has read that clock since the work began and no tick of the scheduler came; and neither its sleep nor
// another thread's work does.
TEST(CallingThreadTimes, CountTheCallingThreadsWorkUpToNowAndNeitherItsSleepNorAnotherThreads) {
  const auto threadCpu = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  };
  using std::chrono::microseconds;
  const auto work = [](microseconds length) {
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) continue;
  };
  ThreadTimes before = CallingThreadTimes();
  for (int stretch = 0; stretch < 10; ++stretch) {
    work(microseconds(1000));
    const ThreadTimes worked = CallingThreadTimes();
    EXPECT_LT(threadCpu() - worked.cpu, microseconds(200)) << "stretch " << stretch;
    EXPECT_GE(worked.waitedForCore, before.waitedForCore);
    before = worked;
  }

  std::this_thread::sleep_for(microseconds(40'000));
  std::thread other([&work] { work(microseconds(40'000)); });
  other.join();
  EXPECT_LT(CallingThreadTimes().cpu - before.cpu, microseconds(5000));
}

// A screen that goes lets go of all its pictures in one frame; the loop frees them over the frames that follow, a
// bounded share a frame, the oldest first, and a picture larger than a share on its own.
// Freeing them on the game's thread took a frame up to 50 ms on a busy machine, off its core or waiting for the
// allocator. What is given back after them waits for all of them.
TEST(PixelsToFree, HandsEachFramesPixelsToAnotherThreadAndIsEmptyOnceItHasFreedThemAll) {
  std::vector<std::vector<int>> handedOver;
  std::vector<Completion<>> freeings;
  PixelsToFree pixels([&](std::vector<Bitmap> bitmaps) {
    handedOver.emplace_back();
    for (const Bitmap& bitmap : bitmaps) handedOver.back().push_back(bitmap.width);
    return freeings.emplace_back().GetTask();
  });
  const auto frameLetsGo = [&](std::vector<int> sides) {
    std::vector<Bitmap> dropped;
    for (const int side : sides) dropped.push_back(Bitmap::Blank(side, side));
    pixels.Add(std::move(dropped));
  };
  // A page of 16 MB, mapped on its own, and a picture of 256 KB in the heap; a frame that lets go of nothing; 1 MB.
  frameLetsGo({2048, 256});
  frameLetsGo({});
  frameLetsGo({512});
  EXPECT_EQ(handedOver, (std::vector<std::vector<int>>{{2048, 256}, {512}}));
  EXPECT_FALSE(pixels.IsEmpty());
  freeings[1].Resolve();
  EXPECT_FALSE(pixels.IsEmpty());
  freeings[0].Resolve();
  EXPECT_TRUE(pixels.IsEmpty());
}

}  // namespace
}  // namespace Kelvo::Engine
