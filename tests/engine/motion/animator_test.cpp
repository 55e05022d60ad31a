/*
 * Builds animators and particle emitters from inline XML, moves time on with RunFor or Step, and
 * compares what the nodes then show with values worked out from the keys. The animator tests share
 * one chest whose clips, transitions and skin are declared in the fixture, and a log that its
 * event subscription fills. Since a clip's values depend on the time already run, the order of the
 * calls within a test is part of what it checks.
 */
#include "engine/motion/animator.h"

#include <fmt/format.h>

#include <optional>

#include "engine/graphics/image.h"
#include "engine/motion/clip_set.h"
#include "engine/motion/particle_emitter.h"
#include "engine/scene/element.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Engine {
namespace {

class AnimatorTest : public Testing::SceneTest {
 protected:
  AnimatorTest() {
    chest->EventPassed.Subscribe(probe.Get(), [this](const std::string& name) { log += name + " "; });
  }

  // The events of Open are listed latest first, so the log also shows that they are raised by
  // time. Both transitions start from Idle, so neither can cut Open short.
  Ref<Animator> chest = ShowXml<Animator>(R"(
    <Animator play="Idle">
      <Image name="Lid" at="0 60" sprite="coin"/>
      <clip name="Idle" loop="true"><track node="Lid" property="offset" keys="0: 0 0; 1: 0 10"/></clip>
      <clip name="Open" next="Idle">
        <track node="Lid" property="rotation" keys="0: 0; 1: 90"/>
        <track node="Lid" property="sprite" keys="0: star; 0.75: heart"/>
        <event time="1" name="Opened"/>
        <event time="0" name="Began"/>
      </clip>
      <clip name="Exit"><track property="scale" keys="0: 1; 0.5: 0"/></clip>
      <transition trigger="Click" from="Idle" to="Open"/>
      <transition bool="exit" from="Idle" to="Exit"/>
      <skin name="Red"><part node="Lid" color="#ff0000"/></skin>
    </Animator>)");
  // Must stay below chest, since members are initialised in order of declaration and this one
  // looks inside it.
  Node& lid = *chest->GetNode().Find("Lid");
  std::string log;
};

TEST_F(AnimatorTest, AClipRaisesItsEventsLeadsOnAndGivesBackWhatItChanged) {
  const Sprite coin = lid.Get<Image>().GetSprite();
  RunFor(1.5f);
  // Idle lasts 1 s and loops, so 1.5 s is halfway through the second pass: an offset of 5 on top
  // of the Lid's own 60.
  EXPECT_NEAR(lid.LocalPosition().y, 65, 0.01);

  chest->SetTrigger("Click");
  const Task<> opened = chest->Finished();
  RunFor(0.5f);
  // Open has no offset track, so the Lid is back at exactly 60 once Idle has ended.
  EXPECT_EQ(lid.LocalPosition().y, 60);
  EXPECT_NEAR(lid.Rotation(), 45, 0.01);
  // A sprite is not blended: star holds until the key at 0.75.
  EXPECT_EQ(lid.Get<Image>().GetSprite(), scope.Resolve<Templates>().FindSprite("star"));

  // Set while Open runs, this has to wait: Open finishes, leads on to Idle, and only from there
  // does the transition to Exit apply.
  chest->SetBool("exit", true);
  RunFor(0.5f);
  EXPECT_TRUE(opened.IsDone());
  EXPECT_EQ(log, "Began Opened ");
  EXPECT_EQ(lid.Get<Image>().GetSprite(), coin);
  RunFor(1);
  EXPECT_EQ(chest->CurrentClip(), "Exit");
  EXPECT_EQ(chest->GetNode().Scale(), Vec2(0, 0));
}

TEST_F(AnimatorTest, QueuedClipsWaitForTheEndOfTheLoop) {
  chest->Queue("Open", true);
  chest->SetSpeed(2);
  RunFor(0.4f);
  EXPECT_EQ(chest->CurrentClip(), "Idle");
  // In all 1.5 s at speed 2, which is 3 s of clip time: one for Idle to end its loop and two for
  // two passes of Open, which repeats instead of going on to its next clip.
  RunFor(1.1f);
  EXPECT_EQ(log, "Began Opened Began Opened ");
}

TEST_F(AnimatorTest, DisablingPausesDeactivatingResetsAndTriggersWait) {
  chest->Play("Open");
  const Task<> ended = chest->Finished();
  RunFor(0.5f);
  chest->SetEnabled(false);
  RunFor(1);
  chest->SetEnabled(true);
  EXPECT_NEAR(lid.Rotation(), 45, 0.01);

  chest->SetActive(false);
  EXPECT_EQ(lid.Rotation(), 0);
  EXPECT_TRUE(ended.IsDone());
  // No transition has this trigger, yet the clip of the same name plays. Set while inactive, the
  // trigger is kept until the animator is active again.
  chest->SetTrigger("Exit");
  chest->SetActive(true);
  EXPECT_EQ(chest->CurrentClip(), "Exit");
}

TEST_F(AnimatorTest, AnEventMayTakeTheClipsAway) {
  // The clip set goes while the animator is still raising an event from it, so Opened must never
  // follow.
  chest->OnEvent(probe.Get(), "Began", [this] { chest->SetClips(nullptr); });
  chest->Play("Open");
  RunFor(2);
  EXPECT_EQ(log, "Began ");
}

TEST_F(AnimatorTest, WearsSkinsAndLentClips) {
  chest->SetSkin("Red");
  EXPECT_EQ(lid.Get<Image>().GetColor(), Color::Rgb(0xff0000));

  const auto lent = ShowXml<AnimatorClips>(
      "<AnimatorClips play='Fade'><clip name='Fade'><track node='Lid' property='alpha' keys='0: 1; 1: 0'/></clip>"
      "</AnimatorClips>");
  chest->SetClips(lent->Clips());
  RunFor(0.25f);
  EXPECT_NEAR(lid.Alpha(), 0.75, 0.001);
  chest->SetClips(nullptr);
  EXPECT_EQ(lid.Alpha(), 1);
}

TEST_F(AnimatorTest, AClipOfARateChangesOnlyAtItsPosesAndEndsOnItsLast) {
  const auto twinkle = ShowXml<Animator>(R"(
    <Animator play="Twinkle"><Image name="Spark" sprite="coin"/>
      <clip name="Twinkle" rate="4"><track node="Spark" property="rotation" keys="0: 0; 0.9: 90"/></clip>
    </Animator>)");
  const Node& spark = *twinkle->GetNode().Find("Spark");
  std::vector<float> shown{spark.Rotation()};
  // Collects a rotation only when it differs from the last one shown. The second pose is at 0.25 s
  // of 0.9 s, so 90 * 0.25 / 0.9 = 25.
  for (int frame = 0; frame < 90; ++frame) {
    RunFor(FrameSeconds);
    if (spark.Rotation() != shown.back()) shown.push_back(spark.Rotation());
  }
  // A quarter of a second apart, and the pose at its end though that falls between two.
  const std::vector<float> poses{0, 25, 50, 75, 90};
  ASSERT_EQ(shown.size(), poses.size());
  for (size_t index = 0; index < poses.size(); ++index) EXPECT_NEAR(shown[index], poses[index], 0.01) << index;
}

TEST_F(AnimatorTest, RefusesFaultyClipsOnLoading) {
  // Each string is spliced into clip A; those that begin by closing it add a second clip, to test
  // an unknown next, a repeated name and a negative rate.
  for (const std::string inside :
       {"<track node='Gone' property='x' keys='0: 1'/>", "<track property='fill' keys='0: 1'/>",
        "<track property='spin' keys='0: 1'/>", "<track property='x' keys='0: 1 2'/>",
        "</clip><clip name='B' next='Gone'>", "</clip><clip name='A'>", "</clip><clip name='B' rate='-1'>"}) {
    EXPECT_THROW(ShowXml("<Animator><clip name='A'>" + inside + "</clip></Animator>"), TemplateError) << inside;
  }
}

// A template read again after its popup has closed may lie where a freed template's elements lay, while a node built
// from that one still runs its clips: it gets clips of its own.
TEST_F(AnimatorTest, AnElementWhereAFreedOneLayGetsClipsOfItsOwn) {
  ClipLibrary& library = scope.Resolve<ClipLibrary>();
  // Emplacing into the same optional reuses its storage, which puts the second element at the
  // address of the first.
  std::optional<Element> slot;
  const auto load = [&](const char* clip) {
    slot.emplace(Element::Parse(fmt::format("<Animator><clip name='{}' length='1'/></Animator>", clip), "test.xml"));
    return library.Load(Attributes(*slot, scope.Resolve<Templates>()));
  };
  const std::shared_ptr<const ClipSet> stillRun = load("Open");
  const Element* const freed = &*slot;
  slot.reset();
  const std::shared_ptr<const ClipSet> read = load("Close");
  ASSERT_EQ(&*slot, freed);
  EXPECT_TRUE(read->FindClip("Close"));
  EXPECT_FALSE(read->FindClip("Open"));
}

using ParticleEmitterTest = Testing::SceneTest;

TEST_F(ParticleEmitterTest, BurstsStreamsForItsDurationAndStartsAfreshWhenActivated) {
  const auto emitter = ShowXml<ParticleEmitter>("<ParticleEmitter burst='5' rate='20' duration='1' lifetime='10'/>");
  RunFor(2);
  // 5 at once and 20 a second for 1 s make 25, none of which has reached its lifetime of 10 s.
  EXPECT_NEAR(emitter->ParticleCount(), 25, 1);
  RunFor(10);
  EXPECT_FALSE(emitter->IsPlaying());

  emitter->Emit(3);
  emitter->SetActive(false);
  emitter->SetActive(true);
  Step();
  // The 3 emitted by hand are gone and the burst has come again.
  EXPECT_EQ(emitter->ParticleCount(), 5);
}

// Decoration added later must not change what a seeded run draws after it.
TEST_F(ParticleEmitterTest, OneGivenASeedTakesNoNumberFromTheGamesStream) {
  // A copy, so drawing from it leaves the game's stream where it is.
  Random expected = runtime.GetRandom();
  ShowXml<ParticleEmitter>("<ParticleEmitter seed='7' autoplay='false'/>");
  EXPECT_EQ(runtime.GetRandom().Next(), expected.Next());

  ShowXml<ParticleEmitter>("<ParticleEmitter autoplay='false'/>");
  // Without a seed the emitter takes exactly one number, which the copy has to skip to stay level.
  expected.Next();
  EXPECT_EQ(runtime.GetRandom().Next(), expected.Next());
}

}  // namespace
}  // namespace Kelvo::Engine
