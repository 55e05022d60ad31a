/*
 * Starts tweens on a node, moves time on by set amounts with RunFor or Step, and compares the
 * node's values with ones worked out by hand. Callbacks write into one string that the fixture
 * holds, so a single comparison checks which of them ran and in what order. The cases go from a
 * single tween's start, end and loops to sequences, and on to what ends a tween from outside: a
 * kill, a destroyed node, a despawned view, a closed scope.
 */
#include "engine/motion/tweens.h"

#include "engine/scene/view_pool.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Engine {
namespace {

class TweensTest : public Testing::SceneTest {
 protected:
  std::function<void()> Note(std::string entry) {
    return [this, entry] { log += entry; };
  }
  Tween MoveX(float x, float duration) { return Tweens::LocalMoveX(node, x, duration).SetEase(Ease::Linear); }
  float X() const { return node->LocalPosition().x; }

  Ref<Node> node = &screen->AddChild("Moved");
  std::string log;
};

TEST_F(TweensTest, ReadsItsStartAfterTheDelayButAppliesFromAtOnce) {
  const Task<> moved =
      MoveX(100, 1).SetDelay(0.5f).OnStart(Note("start ")).OnComplete(Note("complete ")).OnKill(Note("kill"));
  Tweens::Scale(node, 2.f, 1).SetDelay(0.5f).From(0.f);
  EXPECT_EQ(node->Scale(), Vec2(0, 0));

  RunFor(0.4f);
  EXPECT_EQ(log, "");
  // Moved while the delay still runs. The tween reads its start as the delay ends at 0.5 s, so at
  // 1.0 s it is halfway from 50 to 100, at 75.
  node->SetLocalPosition({50, 7});
  RunFor(0.6f);
  EXPECT_NEAR(X(), 75, 0.01);
  EXPECT_NEAR(node->Scale().y, 1.5, 0.01) << "the default ease starts fast";
  RunFor(0.5f);
  EXPECT_EQ(node->LocalPosition(), Vec2(100, 7));
  EXPECT_EQ(log, "start complete kill");
  EXPECT_TRUE(moved.HasSucceeded());
}

TEST_F(TweensTest, KillingReleasesTheWaiterAndCompletesOnlyOnRequest) {
  for (const bool complete : {false, true}) {
    log.clear();
    const Tween tween = MoveX(100, 1).From(0.f).OnComplete(Note("complete ")).OnKill(Note("kill"));
    const Task<> ended = tween;
    RunFor(0.5f);
    tween.Kill(complete);
    // The tween has ended by now, so this call must neither move the node to 100 nor log anything,
    // though it asks for completion.
    tween.Kill(true);
    EXPECT_TRUE(ended.HasSucceeded());
    EXPECT_FALSE(tween.IsActive());
    RunFor(1);
    EXPECT_NEAR(X(), complete ? 100 : 50, 0.01);
    EXPECT_EQ(log, complete ? "complete kill" : "kill");
  }
  EXPECT_TRUE(Tween().SetDelay(1).From(0.f).AsTask().IsDone());
}

TEST_F(TweensTest, ASequencePlacesItsStepsAndRunsThemInOrderWhenCompleted) {
  // In seconds: the move runs from 0 to 1, the joined fade starts with it and, after its delay,
  // runs from 0.5 to 1.5, the interval ends at 2, where c is called, and the relative move runs
  // from 2 to 3.
  const Tween sequence = Tweens::Sequence(probe)
                             .Append(MoveX(100, 1).OnComplete(Note("a")))
                             .Join(Tweens::Fade(node, 0, 1).SetDelay(0.5f).OnComplete(Note("b")))
                             .AppendInterval(0.5f)
                             .AppendCallback(Note("c"))
                             .Append(MoveX(100, 1).SetRelative())
                             .InsertCallback(0.25f, Note("first "))
                             .OnComplete(Note(" end"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 3);
  RunFor(0.5f);
  EXPECT_NEAR(X(), 50, 0.01);
  EXPECT_NEAR(node->Alpha(), 1, 0.001);

  sequence.Complete();
  EXPECT_EQ(log, "first abc end");
  EXPECT_EQ(X(), 200);
}

TEST_F(TweensTest, LoopsRestartTurnBackOrGoOnAndDelayOnlyOnce) {
  const std::pair<LoopType, float> cases[] = {
      {LoopType::Restart, 25}, {LoopType::Yoyo, 75}, {LoopType::Incremental, 125}};
  for (const auto& [type, expected] : cases) {
    for (const bool inSequence : {false, true}) {
      node->SetLocalPosition({0, 0});
      const Tween tween = inSequence ? Tweens::Sequence(probe).Append(MoveX(100, 1)) : MoveX(100, 1);
      tween.SetLoops(LoopForever, type).SetDelay(0.5f);
      // The delay takes 0.5 of the 1.75 s, once, which leaves a loop and a quarter: 25 when it
      // starts over, 100 - 25 when it turns back, 100 + 25 when it goes on.
      RunFor(1.75f);
      EXPECT_NEAR(X(), expected, 0.01) << EnumName(type) << inSequence;
      tween.Kill(true);
    }
  }
}

TEST_F(TweensTest, ALongFrameSkipsNoLoopsCallbacks) {
  Tweens::Sequence(probe).AppendCallback(Note("a")).AppendInterval(0.1f).AppendCallback(Note("b")).SetLoops(3);
  runtime.Step(0.33f);
  EXPECT_EQ(log, "ababab");
}

TEST_F(TweensTest, CallbacksMayKillAndStartTweensAndFail) {
  Tween later;
  const Tween sequence = Tweens::Sequence(probe);
  // The throw must not end the sequence, as the next callback has to run for the last check to
  // hold.
  sequence.AppendCallback([] { throw std::runtime_error("expected by the test"); })
      .AppendCallback([&] {
        sequence.Kill();
        later.Kill();
        for (int count = 0; count < 100; ++count) MoveX(1, 1);
        Tweens::DelayedCall(probe, 0, Note("next frame"));
      })
      .AppendCallback(Note("never"));
  later = Tweens::DelayedCall(probe, 0, Note("never"));
  Step();
  EXPECT_EQ(log, "");
  Step();
  EXPECT_EQ(log, "next frame");
}

TEST_F(TweensTest, DiesWithItsNodeItsPoolUseOrItsScope) {
  // The tween of a destroyed node calls neither OnComplete nor OnKill, yet its task succeeds, so
  // whoever waits for it goes on.
  const Task<> ofDestroyed = MoveX(100, 1).OnComplete(Note("never")).OnKill(Note("never"));
  node->Destroy();
  EXPECT_TRUE(ofDestroyed.HasSucceeded());
  EXPECT_FALSE(MoveX(100, 1).IsActive());

  scope.Resolve<Templates>().Define("Pooled", "<Node><Node name='Inner'/></Node>");
  ViewPool<Node> pool("Pooled", *screen);
  const Ref<Node> view = pool.Spawn(*screen);
  // The sequence belongs to the probe, which lives on, so only its rotation dies with the
  // despawned view and the callback after it still runs.
  Tweens::Sequence(probe).Append(Tweens::Rotate(view->Find("Inner"), 90, 1)).AppendCallback(Note("goes on"));
  pool.Despawn(view);
  EXPECT_EQ(pool.Spawn(*screen), view);

  const auto inner = game->CreateChild("Inner");
  const auto owner = inner->Make<Testing::Probe>();
  const Task<> ofClosed = Tweens::DelayedCall(owner, 0.5f, Note("never"));
  inner->Close().RunSilent();
  RunFor(2);
  EXPECT_EQ(view->Find("Inner")->Rotation(), 0);
  EXPECT_TRUE(ofClosed.IsDone());
  EXPECT_EQ(log, "goes on");
}

TEST_F(TweensTest, KillsByIdOrTargetAndSparesTheRest) {
  // The step and its sequence bear the same id, and completing by it must still run a and b just
  // once each.
  Tweens::Sequence(probe).Append(MoveX(100, 1).SetId("move").OnComplete(Note("a"))).SetId("move").OnComplete(Note("b"));
  const Tween numbered = Tweens::DelayedCall(probe, 1, Note("never")).SetId(7);
  const Tween turn = Tweens::Rotate(node, 90, 1);

  Tweens::KillById(*probe, "move", true);
  EXPECT_EQ(log, "ab");
  Tweens::Kill(node);
  EXPECT_FALSE(turn.IsActive());
  EXPECT_TRUE(numbered.IsActive());
  Tweens::KillById(*probe, 7);
  EXPECT_FALSE(Tweens::IsTweening(probe));
}

TEST_F(TweensTest, FollowsItsClockScaleSpeedAndPause) {
  // Speed-based, the 100 is units per second and not a duration; at time scale 2, half a second
  // covers 100.
  const Tween tween = MoveX(300, 100).SetSpeedBased().SetTimeScale(2);
  RunFor(0.5f);
  EXPECT_NEAR(X(), 100, 0.01);
  tween.Pause();
  RunFor(0.5f);
  tween.Play();
  runtime.SetTimeScale(0);
  Tweens::DelayedCall(probe, 0.2f, Note("unscaled")).SetUnscaled();
  RunFor(0.5f);
  EXPECT_NEAR(X(), 100, 0.01);
  EXPECT_EQ(log, "unscaled");
}

TEST_F(TweensTest, AShakeStaysNearAndEndsWhereItBegan) {
  node->SetLocalPosition({40, 40});
  float farthest = 0;
  // A second loop would carry on any offset left by the first, so the exact end position checks
  // both.
  Await<void>(Tweens::ShakePosition(node, 0.1f, {.strength = 5, .vibrato = 25}).SetLoops(2).OnUpdate([&] {
    farthest = std::max(farthest, glm::distance(node->LocalPosition(), Vec2(40, 40)));
  }));
  EXPECT_NEAR(farthest, 5, 0.01);
  EXPECT_EQ(node->LocalPosition(), Vec2(40, 40));
}

}  // namespace
}  // namespace Kelvo::Engine
