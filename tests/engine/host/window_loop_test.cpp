#include "engine/host/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/host/window.h"
#include "engine/input/input.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweens.h"
#include "tests/support/scene_test.h"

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
    ++steps;
    if (!starStart && star->LocalPosition().x != before.x) starStart = Start{runtime.Time(), elapsed};
    if (!lidStart && lid.LocalPosition().y != before.y) lidStart = Start{runtime.Time(), elapsed};
    return shown;
  };
  while (runtime.Time() < 3) {
    if (step(FrameSeconds)) continue;
    if (const double still = frames.StillSeconds(); still > 0) {
      waited += still;
      step(static_cast<float>(still));
    }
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

// A key pressed while the loop waits on a still screen is handled as soon as the wait ends, not a frame later: the
// loop only brings the game up to a frame before it first.
TEST_F(StillScreen, InputThatEndsAWaitIsHandledAtOnce) {
  using Clock = std::chrono::steady_clock;
  constexpr int Presses = 5;
  ShowXml(R"(<Image sprite="coin" size="100"/>)");
  std::atomic<Clock::rep> sent{0};
  std::vector<Clock::duration> delays;
  runtime.ProcessScope().Resolve<Input>().KeyPressed.Subscribe(&*probe, [&](auto) {
    delays.push_back(Clock::now() - Clock::time_point(Clock::duration(sent.load())));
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

  Timer soon = probe->Every(0.1f, [] {}, Clock::Unscaled);
  EXPECT_NEAR(stillAfterAFrame(), 0.1 - 2 * 0.0163, 0.02);
  soon.Stop();
  runtime.SetTimeScale(0.5f);
  Timer scaled = probe->After(0.1f, [] {});
  EXPECT_NEAR(stillAfterAFrame(), 0.2 - 2 * 0.0163, 0.02);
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

}  // namespace
}  // namespace Kelvo::Engine
