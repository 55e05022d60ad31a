/*
 * Drives a lane's car, opens a cup's tooltip and changes the icon's rank in a scene whose time
 * passes through RunFor, then reads the outcome from nodes found by name. The fixture's lane has
 * fixed marks, so positions can be worked out by hand: step s of t lies at -1000 + 2000 * s / t. A
 * car needs Init with its model and way point before AnimateToNewPosition or AnimateWin, which
 * report their end through a callback. Other tests show the game's own templates, to check that
 * their layout fits.
 */
#include "meta/car_race/view/race_car.h"

#include "kit/rewards/reward_base_model.h"
#include "kit/time/time_model.h"
#include "meta/car_race/view/car_race_icon_view.h"
#include "meta/car_race/view/car_race_scene_view.h"
#include "meta/car_race/view/car_way_point.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// A lane of 2000 pixels from start to finish score, and 200 more to the finish line.
class RaceCarTest : public Testing::SceneTest {
 protected:
  RaceCarTest() {
    Downloaded("CarRaceEvent");
    // The device is made by its member initializer, before this body runs, so the sounds counted
    // by the tooltip test are those of the instance bound here.
    game->BindInstance<Ui::IMainAudioController>(device);
    // A cup's tooltip closes at a touch anywhere.
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    // The icon's countdown.
    game->Bind<Player::TimeModel>();
    // Build comes after all the bindings, and before any test shows a view that needs them.
    game->Build();
  }

  // Returns the car and leaves its lane in wayPoint, which Init needs. Each call replaces
  // wayPoint, so a test with two lanes has to keep the first itself.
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

  Ref<MainScene::SilentDevice> device = game->Make<MainScene::SilentDevice>();
  Ref<CarWayPoint> wayPoint;
};

TEST_F(RaceCarTest, AMovingCarDrivesItsShareOfTheLaneAndCountsItsScoreInTheLastThreeQuarters) {
  const Ref<RaceCar> car = Lane(false);
  // Init places the car by previousStep, not currentStep: 3 of 10 steps is 600 of the 2000 pixels,
  // and the bubble starts at 3 as well.
  car->Init({.currentStep = 5, .previousStep = 3, .totalStep = 10, .isMyCar = true, .hasRacer = true}, wayPoint.Get());
  EXPECT_FLOAT_EQ(car->GetNode().LocalPosition().x, -1000 + 600);
  const Text& bubble = car->GetNode().Find("Tooltip/Text")->Get<Text>();
  EXPECT_EQ(bubble.GetText(), "3");
  ASSERT_TRUE(car->ShouldMove());

  bool done = false;
  car->AnimateToNewPosition(1, 1.5f, [&done] { done = true; });
  // After a wait of 1 s the move takes 1.5 s, so its first quarter ends at 1.375 s and the count
  // has not begun at 1.3 s. All is over at 2.5 s, just before the second run ends at 2.6 s.
  RunFor(1.3f);
  EXPECT_EQ(bubble.GetText(), "3") << "the count starts a quarter into the move";
  RunFor(1.3f);
  EXPECT_TRUE(done);
  EXPECT_EQ(bubble.GetText(), "5");
  EXPECT_FLOAT_EQ(car->GetNode().LocalPosition().x, -1000 + 1000);
}

TEST_F(RaceCarTest, CarsMovingTogetherEachCountTheirOwnScore) {
  const Ref<RaceCar> first = Lane(false);
  first->Init({.currentStep = 5, .previousStep = 0, .totalStep = 10, .hasRacer = true}, wayPoint.Get());
  // The next call of Lane puts the second lane into wayPoint.
  const Ref<CarWayPoint> firstLane = wayPoint;
  const Ref<RaceCar> second = Lane(false);
  second->Init({.currentStep = 2, .previousStep = 1, .totalStep = 10, .hasRacer = true}, wayPoint.Get());
  // Both moves overlap in time and end on different scores, so a count shared between the cars
  // would show a wrong number in one bubble. The empty callback also has to be accepted.
  first->AnimateToNewPosition(0, 1, {});
  second->AnimateToNewPosition(0, 1, {});
  RunFor(1.5f);
  EXPECT_EQ(first->GetNode().Find("Tooltip/Text")->Get<Text>().GetText(), "5");
  EXPECT_EQ(second->GetNode().Find("Tooltip/Text")->Get<Text>().GetText(), "2");
}

// The steps are equal and both times are zero, yet the callback must still come, or a caller
// waiting for it would never go on.
TEST_F(RaceCarTest, AMoveOfNoLengthStillEnds) {
  const Ref<RaceCar> car = Lane(false);
  car->Init({.currentStep = 4, .previousStep = 4, .totalStep = 10, .hasRacer = true}, wayPoint.Get());
  EXPECT_FALSE(car->ShouldMove());
  bool done = false;
  car->AnimateToNewPosition(0, 0, [&done] { done = true; });
  RunFor(0.1f);
  EXPECT_TRUE(done);
}

// The calls are counted rather than flagged: with a cup, the fallback must not report a second
// time, and without one, it is the only report.
TEST_F(RaceCarTest, AFinishingCarReachesItsCupOnceOrElseFallsBackAfterFiveSeconds) {
  for (const bool withCup : {true, false}) {
    const Ref<RaceCar> car = Lane(withCup);
    car->Init({.currentStep = 10, .previousStep = 8, .totalStep = 10, .hasRacer = true}, wayPoint.Get());
    int reached = 0;
    // 400 pixels to the finish score, 200 to the finish line and 350 into the cup: 1.615 s.
    car->AnimateWin(car->Model().TotalStepFromPreviousToFinish(), [&reached] { ++reached; }, 0);
    RunFor(1.7f);
    // The car starts at 8 of 10 steps, 1600 pixels along, and stops 950 further on, at x = 1550,
    // whether or not a cup stands there.
    EXPECT_FLOAT_EQ(car->GetNode().LocalPosition().x, -1000 + 1600 + 950);
    EXPECT_EQ(reached, withCup ? 1 : 0) << withCup;
    // This brings the total to 6.7 s, past the five seconds even if they are counted from the
    // car's arrival at 1.615 s.
    RunFor(5);
    EXPECT_EQ(reached, 1) << withCup;
    // The car's parent is the lane, so the whole lane goes before the next round builds its own.
    car->GetNode().Parent()->Destroy();
    Step();
  }
}

// The game's own lane, on a screen of the narrowest width: a car at any step of any stage's race, and a winner in its
// cup, shows its whole body and score bubble.
TEST_F(RaceCarTest, TheGamesLaneKeepsEveryCarOnTheScreenUpToItsCup) {
  // Only the horizontal extent is compared, and a part that just touches the screen's edge still
  // counts as on it.
  const auto onScreen = [](const RaceCar& car) {
    const Rect screen = Rect::Screen();
    return std::ranges::all_of(std::array{"Body/Paint", "Tooltip/Bubble"}, [&](const char* part) {
      const Rect rect = car.GetNode().Find(part)->WorldRect();
      return rect.min.x >= screen.min.x && rect.max.x <= screen.max.x;
    });
  };
  // A car is placed once, as its lane is built.
  const auto place = [this](const RaceCarModel& model) -> RaceCar& {
    // The returned car belongs to this lane in the scene, so it must not be used once the lane is
    // destroyed.
    const Ref<CarWayPoint> lane = Show<CarWayPoint>("CarRaceLane");
    Step();
    auto& car = lane->GetNode().Find("Car")->Get<RaceCar>();
    car.Init(model, lane.Get());
    return car;
  };
  for (const int totalStep : {5, 7, 10}) {
    for (int step = 0; step <= totalStep; ++step) {
      // Equal steps put the car at rest on the step under test, since Init places it by
      // previousStep.
      RaceCar& car = place({.currentStep = step, .previousStep = step, .totalStep = totalStep, .hasRacer = true});
      EXPECT_TRUE(onScreen(car)) << "step " << step << " of " << totalStep;
      car.GetNode().Parent()->Destroy();
    }
    RaceCar& winner =
        place({.currentStep = totalStep, .previousStep = 0, .totalStep = totalStep, .isMyCar = true, .hasRacer = true});
    int reached = 0;
    winner.AnimateWin(totalStep, [&reached] { ++reached; }, 1);
    // Three seconds is less than the five-second fallback, so a report by now can only come from
    // reaching the cup.
    RunFor(3);
    EXPECT_EQ(reached, 1) << "the cup stands where the winner drives";
    EXPECT_TRUE(onScreen(winner)) << "the winner of " << totalStep;
    winner.GetNode().Parent()->Destroy();
    Step();
  }
}

TEST_F(RaceCarTest, ACupsTooltipOfWhatItPaysOpensAndClosesWithItsSounds) {
  const Ref<CarRaceCup> cup = Show<CarRaceCup>("CarRaceCup");
  cup->Init(CupModel(1, {Shop::RewardBaseModel::Coins(300)}), true);
  Step();
  const Node& bubble = *cup->GetNode().Find("Tooltip/Bubble");
  // Taps the middle of the cup's tap area and leaves half a second for the bubble to finish
  // opening or closing.
  const auto tap = [&] {
    host.Tap(cup->GetNode().Find("Tap")->WorldRect().Center());
    RunFor(0.5f);
  };
  tap();
  EXPECT_TRUE(bubble.IsActive());
  // This touch closes the tooltip and also lands on the cup, which must not open it again.
  tap();
  EXPECT_FALSE(bubble.IsActive());
  EXPECT_EQ(std::pair(device->tooltipsOpened, device->tooltipsClosed), std::pair(1, 1));
  // Left open, it closes by itself; closed, the track's closing of it makes no sound.
  tap();
  RunFor(5);
  EXPECT_FALSE(bubble.IsActive());
  // The bubble is already closed, so the counts stay at two each; they run on through the whole
  // test.
  cup->HideTooltip();
  EXPECT_EQ(std::pair(device->tooltipsOpened, device->tooltipsClosed), std::pair(2, 2));
  // Opened again and closed by the track, as another cup opens.
  tap();
  cup->HideTooltip();
  RunFor(0.5f);
  EXPECT_FALSE(bubble.IsActive());
  EXPECT_EQ(std::pair(device->tooltipsOpened, device->tooltipsClosed), std::pair(3, 3));
}

TEST_F(RaceCarTest, ACupsTooltipFitsItsRewardsBesideItsCupAndClearOfTheLanesAround) {
  // The lanes of the track stand 220 pixels apart, and their cups are 143 high.
  constexpr float LanePitch = 220;
  constexpr float CupHeight = 143;
  // Opens a cup's tooltip, checks that it keeps clear of its surroundings, and returns its width.
  // The near edge of a neighbouring cup lies 220 - 71.5 = 148.5 pixels from this cup's centre,
  // which bounds the bubble above and below.
  const auto bubbleOf = [&](std::vector<Shop::RewardBaseModel> rewards) {
    const Ref<CarRaceCup> cup = Show<CarRaceCup>("CarRaceCup");
    cup->Init(CupModel(1, std::move(rewards)), true);
    Step();
    host.Tap(cup->GetNode().Find("Tap")->WorldRect().Center());
    RunFor(0.5f);
    const Rect bubble = cup->GetNode().Find("Tooltip/Bubble")->WorldRect();
    const Rect image = cup->GetNode().Find("Cup")->WorldRect();
    EXPECT_LE(bubble.max.x, image.min.x) << "it opens beside its cup";
    EXPECT_GE(bubble.min.y, image.Center().y - LanePitch + CupHeight / 2) << "over the cup below";
    EXPECT_LE(bubble.max.y, image.Center().y + LanePitch - CupHeight / 2) << "over the cup above";
    cup->GetNode().Destroy();
    Step();
    return bubble.max.x - bubble.min.x;
  };
  const float one = bubbleOf({Shop::RewardBaseModel::Coins(50)});
  const float three =
      bubbleOf({Shop::RewardBaseModel::Coins(300), Shop::RewardBaseModel::Coins(20), Shop::RewardBaseModel::Coins(10)});
  EXPECT_GT(three, 2 * one) << "a bubble as wide as three rewards leaves one alone at its end";
}

TEST_F(RaceCarTest, TheIconsArrowTellsWhetherThePlaceRoseOrFell) {
  const Ref<CarRaceIconView> icon = Show<CarRaceIconView>("CarRaceIcon");
  Step();
  icon->SetRaceStateText(MyRaceState::Active, MyRacerState::Racing, RaceEventState::Active, false);
  // Looks for the arrow half a second after the change, then waits until it has gone, so that one
  // call's arrow is not taken for the next one's.
  const auto arrowFor = [&](int rank) {
    icon->UpdateRank(rank, true).RunSilent();
    RunFor(0.5f);
    const char* shown = host.FindVisible("RankArrow/Up") ? "up" : host.FindVisible("RankArrow/Down") ? "down" : "none";
    RunFor(2);
    EXPECT_FALSE(host.FindVisible("RankArrow/Up") || host.FindVisible("RankArrow/Down")) << "still showing";
    EXPECT_EQ(icon->GetNode().Find("Rank")->Get<Text>().GetText(), std::to_string(rank));
    return std::string(shown);
  };
  // The race's first place has nothing to compare with; a smaller number is a better place.
  EXPECT_EQ(arrowFor(3), "none");
  EXPECT_EQ(arrowFor(2), "up");
  EXPECT_EQ(arrowFor(4), "down");
  EXPECT_EQ(arrowFor(4), "none");
  // A race that has ended starts the count again.
  icon->SetRaceStateText(MyRaceState::Finish, MyRacerState::Lose, RaceEventState::Active, false);
  // The last rank was 4, so a remembered one would have given "up" here.
  EXPECT_EQ(arrowFor(2), "none");
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
