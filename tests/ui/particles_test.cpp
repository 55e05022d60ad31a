/*
 * Checks the timing of particle releases, flights without particles, the geometry of curves, and
 * hit pulses that come in quick succession. The spawner is tested alone by feeding it times
 * directly, while the others are attached to a scene and advanced by frames. Expected positions
 * and counts are worked out from the curve's points and the number of hits.
 */
#include "tests/support/scene_test.h"
#include "ui/particles/bezier.h"
#include "ui/particles/flight_tasks.h"
#include "ui/particles/hit_animation.h"
#include "ui/particles/modifiers.h"
#include "ui/particles/particle_system_base.h"
#include "ui/particles/spawner.h"

namespace Kelvo::Lumora::Ui {
namespace {

using ParticlesTest = Testing::SceneTest;

// Process takes the time since the start, not the frame's length, and returns how many to release
// now. Ten at a nominal ten a second come one every 0.2 s, or 12 frames, so the tenth comes at
// frame 120 and the last 60 frames add none. An instant spawner gives one on its first call and
// the rest on the second.
TEST(Spawner, ReleasesAtHalfItsNominalRate) {
  Spawner emission(Spawner::Kind::Emission, 10, 1);
  int64_t count = 0;
  for (int frame = 1; frame <= 180; ++frame) {
    count += emission.Process(static_cast<float>(frame) / 60);
    if (frame % 12 == 0) EXPECT_EQ(count, std::min(frame / 12, 10)) << frame;
  }

  Spawner instant(Spawner::Kind::Instant, 4, 0);
  EXPECT_EQ(instant.Process(0), 1);
  EXPECT_EQ(instant.Process(0), 3);
  EXPECT_EQ(instant.Process(1), 0);
}

class EmptyLayer final : public ParticleSystemBase {};

TEST_F(ParticlesTest, AFlightWithNothingToFlyEndsAtOnce) {
  const Ref<EmptyLayer> layer = screen->Add<EmptyLayer>();
  // Zero and a negative amount both count as a success: the task is done at once and its
  // completion callback runs exactly once.
  for (const int64_t amount : {0, -3}) {
    int completions = 0;
    const ParticleTaskParams params{
        .system = layer.Get(), .spawnAmount = amount, .onTaskComplete = [&completions] { ++completions; }};
    const Task<bool> flight = layer->RegisterTask(game->Make<CatmullMoveTask>(params, CatmullMoveTaskParams{})).Play();
    ASSERT_TRUE(flight.IsDone()) << amount;
    EXPECT_TRUE(flight.Result());
    EXPECT_EQ(completions, 1);
    RunFor(0.5f);
    EXPECT_EQ(layer->FlyingCount(), 0);
  }
}

TEST_F(ParticlesTest, ABezierMoveBendsToTheSideOfItsMiddlePoint) {
  const auto waypoints = [&](Vec2 mid) {
    return CubicBezierMoveModifier{*screen, {0, 0}, mid, {4, 0}, 1, 1, 1, {}}.GetCubicBezierWaypoints();
  };
  EXPECT_EQ(waypoints({1, 1}), (std::vector<Vec2>{{1, 1}, {0, 1}, {0, 1}, {4, 0}, {2, 1}, {4, 1}}));
  EXPECT_EQ(waypoints({1, -1})[1], Vec2(0, -1));
  // A middle point on the straight line has no side of its own and bends the way a point above it
  // does.
  EXPECT_EQ(waypoints({1, 0})[1], Vec2(0, 1));
}

TEST_F(ParticlesTest, ANewMoveAlongAQuadraticCurveReplacesTheOld) {
  const auto curve =
      ShowXml<QuadraticBezierCurve>("<QuadraticBezierCurve points='0 0, 100 200, 200 0' ease='Linear'/>");
  const Task<> first = curve->Move(1);
  RunFor(0.75f);
  const Task<> second = curve->Move(1);
  EXPECT_TRUE(first.IsDone());
  // The new move starts from the beginning again. Halfway along with linear easing, the point is a
  // quarter of the first, half of the second and a quarter of the third: (100, 100).
  RunFor(0.5f);
  EXPECT_NEAR(glm::distance(curve->GetNode().LocalPosition(), Vec2(100, 100)), 0, 0.01);
  Await(second);
  // A parameter beyond 1 gives the end of the curve.
  EXPECT_EQ(curve->GetNode().LocalPosition(), curve->GetPoint(1.7f));
}

TEST_F(ParticlesTest, HitsDuringAPulseCauseOneReplayUnlessCancelled) {
  // One spark a pulse with a lifetime of 99 s means that none dies during the test, so the
  // particle count is the number of pulses.
  const auto hit = ShowXml<HitAnimation>(
      "<HitAnimation hit-duration='0.2' hit-sparks='1' scale='0.5'>"
      "<ParticleEmitter name='HitSparks' lifetime='99'/><HitShine/></HitAnimation>");
  const auto pulses = [&] { return hit->GetNode().Find("HitSparks")->Get<ParticleEmitter>().ParticleCount(); };
  for (int count = 0; count < 3; ++count) {
    hit->TryPlayAnim();
    RunFor(0.05f);
  }
  EXPECT_TRUE(hit->GetNode().Find("HitShine")->IsActive());
  RunFor(2);
  // The hits at 0.05 s and 0.1 s fall within the first pulse of 0.2 s and share a single replay:
  // two pulses for three hits.
  EXPECT_EQ(pulses(), 2);
  EXPECT_EQ(hit->GetNode().Scale(), Vec2(1, 1));
  EXPECT_FALSE(hit->GetNode().Find("HitShine")->IsActive());

  hit->TryPlayAnim();
  hit->TryPlayAnim();
  hit->CancelPendingAnim();
  RunFor(2);
  // Cancelling drops only the waiting replay; the pulse already running adds its spark, giving 2 +
  // 1.
  EXPECT_EQ(pulses(), 3);
}

}  // namespace
}  // namespace Kelvo::Lumora::Ui
