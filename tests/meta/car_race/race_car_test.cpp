#include "meta/car_race/view/race_car.h"

#include "meta/car_race/view/car_way_point.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// A lane of 2000 pixels from start to finish score, and 200 more to the finish line.
class RaceCarTest : public Testing::SceneTest {
 protected:
  RaceCarTest() { game->Build(); }

  Ref<RaceCar> Lane(bool withCup) {
    const auto lane = ShowXml<CarWayPoint>(std::string(R"(
      <CarWayPoint size="1000 200">
        <Node name="Min" at="-1000 0"/><Node name="Max" at="1000 0"/><Node name="FinishLine" at="1200 0"/>)") +
                                           (withCup ? R"(<Node name="Cup" size="200" at="1700 0"/>)" : "") + R"(
        <Include template="RaceCar" name="Car"/>
      </CarWayPoint>)");
    Step();
    wayPoint = lane;
    return Ref<RaceCar>(lane->GetNode().Find("Car")->TryGet<RaceCar>());
  }

  Ref<CarWayPoint> wayPoint;
};

TEST_F(RaceCarTest, AMovingCarDrivesItsShareOfTheLaneAndCountsItsScoreInTheLastThreeQuarters) {
  const Ref<RaceCar> car = Lane(false);
  car->Init({.currentStep = 5, .previousStep = 3, .totalStep = 10, .isMyCar = true, .hasRacer = true}, wayPoint.Get());
  EXPECT_FLOAT_EQ(car->GetNode().LocalPosition().x, -1000 + 600);
  const Text& bubble = car->GetNode().Find("Tooltip/Text")->Get<Text>();
  EXPECT_EQ(bubble.GetText(), "3");
  ASSERT_TRUE(car->ShouldMove());

  bool done = false;
  car->AnimateToNewPosition(1, 1.5f, [&done] { done = true; });
  RunFor(1.3f);
  EXPECT_EQ(bubble.GetText(), "3") << "the count starts a quarter into the move";
  RunFor(1.3f);
  EXPECT_TRUE(done);
  EXPECT_EQ(bubble.GetText(), "5");
  EXPECT_FLOAT_EQ(car->GetNode().LocalPosition().x, -1000 + 1000);
}

TEST_F(RaceCarTest, AMoveOfNoLengthStillEnds) {
  const Ref<RaceCar> car = Lane(false);
  car->Init({.currentStep = 4, .previousStep = 4, .totalStep = 10, .hasRacer = true}, wayPoint.Get());
  EXPECT_FALSE(car->ShouldMove());
  bool done = false;
  car->AnimateToNewPosition(0, 0, [&done] { done = true; });
  RunFor(0.1f);
  EXPECT_TRUE(done);
}

TEST_F(RaceCarTest, AFinishingCarReachesItsCupOnceOrElseFallsBackAfterFiveSeconds) {
  for (const bool withCup : {true, false}) {
    const Ref<RaceCar> car = Lane(withCup);
    car->Init({.currentStep = 10, .previousStep = 8, .totalStep = 10, .hasRacer = true}, wayPoint.Get());
    int reached = 0;
    // 400 pixels to the finish score, 200 to the finish line and 350 into the cup: 1.615 s.
    car->AnimateWin(car->Model().TotalStepFromPreviousToFinish(), [&reached] { ++reached; }, 0);
    RunFor(1.7f);
    EXPECT_FLOAT_EQ(car->GetNode().LocalPosition().x, -1000 + 1600 + 950);
    EXPECT_EQ(reached, withCup ? 1 : 0) << withCup;
    RunFor(5);
    EXPECT_EQ(reached, 1) << withCup;
    car->GetNode().Parent()->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
