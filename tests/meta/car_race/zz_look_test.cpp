/*
 * Puts a ribbon, two reels and a lane with two cars on a plain background and saves a screenshot
 * to be judged by eye, as no expectation is checked. The parts are shown first, then a frame is
 * run, and only then do the cars get their models.
 */
#include "meta/car_race/view/car_way_point.h"
#include "meta/car_race/view/race_car.h"
#include "tests/support/scene_test.h"
#include "ui/widgets/reel_view.h"
#include "ui/widgets/ribbon_view.h"

namespace Kelvo::Lumora::CarRace {
TEST(ZzLook, X) {}
class ZzLookTest : public Testing::SceneTest {
 protected:
  ZzLookTest() { game->Build(); }
};
TEST_F(ZzLookTest, Shot) {
  ShowXml(R"(<Image sprite="white" color="#6fc3ff" stretch="both"/>)");
  const auto ribbon = ShowXml<Ui::RibbonView>(
      R"(<Include template="Ribbon" at="0 600"><set node="Caption" text="You won!"/></Include>)");
  ribbon->Init();
  ribbon->Show(1);
  const auto reel = ShowXml<Ui::ReelView>(R"(<Include template="Reel" at="-250 0"/>)");
  const auto reel2 = ShowXml<Ui::ReelView>(R"(<Include template="Reel" at="250 0"/>)");
  const auto lane = ShowXml<CarWayPoint>(R"(
      <CarWayPoint size="1000 200" at="0 -500">
        <Node name="Min" at="-400 0"/><Node name="Max" at="300 0"/><Node name="FinishLine" at="350 0"/>
        <Include template="RaceCar" name="Car"/>
        <Include template="RaceCar" name="Car2" at="0 -200"/>
      </CarWayPoint>)");
  Step();
  // Init places this car by its previous step: 3 of 10 along the 700 pixels from Min to Max is x =
  // -190.
  lane->GetNode().Find("Car")->Get<RaceCar>().Init(
      {.currentStep = 5, .previousStep = 3, .totalStep = 10, .isMyCar = true, .hasRacer = true}, lane.Get());
  lane->GetNode().Find("Car2")->Get<RaceCar>().Init(
      {.currentStep = 5, .previousStep = 6, .totalStep = 10, .hasRacer = true}, lane.Get());
  // Only the first reel is started; the second is left as it was shown.
  reel->StartSpin();
  RunFor(1.2f);
  host.SaveScreenshot("/tmp/race_look.png", 540);
}
}  // namespace Kelvo::Lumora::CarRace
