#include "engine/host/window_loop.h"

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
