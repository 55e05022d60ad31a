/*
 * Runs the race's join and claim commands against prepared server answers, checking both the
 * request that went out and what the answer did to the event model, the rewards and the player's
 * coins. Each answer is set with Reply before the command is sent through Answer, and Sent then
 * reads the request back. The claim tests send several times within one scope, so each send builds
 * on what the earlier ones left behind.
 */
#include "meta/car_race/network/car_race_commands.h"

#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::CarRace {
namespace {

class CarRaceCommandsTest : public Network::CommandTest {
 protected:
  CarRaceCommandsTest() {
    scope.Bind<CarRaceEventModel>();
    scope.Bind<CarRaceRewardModel>();
    scope.Bind<CarRaceCacheHelper, ICarRaceCacheHelper>();
    scope.Bind<CarRaceStartRequestCommand>();
    scope.Bind<CarRaceClaimAndExitCommand>();
    scope.Build();
  }

  // Leaves the racer list empty, so these tests turn on the race's id and states alone. The fixed
  // id 77 makes repeated calls describe the same race, which the claim test relies on.
  static Wire::CarRaceT Race(Wire::RaceState state, Wire::RacerState racer) {
    Wire::CarRaceT race;
    race.race_id = 77;
    race.finish_score = 5;
    race.state = state;
    race.racer_state = racer;
    return race;
  }

  CarRaceEventModel& Event() { return Get<CarRaceEventModel>(); }
};

TEST_F(CarRaceCommandsTest, AJoinAnsweredWithoutARaceIsAFailure) {
  Reply("/car-race-join", Wire::CarRaceStartResponseT());
  EXPECT_FALSE(Answer(Get<CarRaceStartRequestCommand>().Send())) << "there would be no race to show";
  EXPECT_EQ(Event().stage, 0);

  // Only the race is filled in here, and that alone turns the failure into a success and moves the
  // stage from 0 to 1.
  Wire::CarRaceStartResponseT joined;
  joined.race = std::make_unique<Wire::CarRaceT>(Race(Wire::RaceState::ACTIVE, Wire::RacerState::RACING));
  Reply("/car-race-join", std::move(joined));
  EXPECT_TRUE(Answer(Get<CarRaceStartRequestCommand>().Send()));
  EXPECT_EQ(Event().stage, 1);
  EXPECT_EQ(Event().raceModel.myState, MyRaceState::Active);
}

TEST_F(CarRaceCommandsTest, AClaimCarriesTheRetryChoiceAndPaysARaceOnlyOnce) {
  // The order matters: the three passes claim race 77 in turn, so the first, with None, gains the
  // 300 coins and the Ad and Coin passes gain 0.
  const std::pair<Shop::CostType, Wire::CostType> choices[] = {{Shop::CostType::None, Wire::CostType::NONE},
                                                               {Shop::CostType::Ad, Wire::CostType::AD},
                                                               {Shop::CostType::Coin, Wire::CostType::ITEM}};
  for (const auto& [choice, sent] : choices) {
    Event().raceModel.SetData(Race(Wire::RaceState::FINISH, Wire::RacerState::WIN), Me().Id(), 0, false);
    Event().raceModel.userRetryState = choice;
    Wire::CarRaceClaimExitResponseT paid;
    AddCoins(paid.reward, 300);
    Reply("/car-race-exit", std::move(paid));
    // Read anew in each pass, so that the check below measures what this one answer paid, without
    // the 300 of the first pass.
    const int64_t coins = Me().Coin();
    EXPECT_TRUE(Answer(Get<CarRaceClaimAndExitCommand>().Send()));
    const Wire::CarRaceClaimExitRequestT request = Sent<Wire::CarRaceClaimExitRequestT>("/car-race-exit");
    EXPECT_EQ(request.retry_cost_type, sent);
    EXPECT_FALSE(request.repeat) << "a claim that was answered is not asked for again";
    // The same race's claim answered again, say after a restart, pays nothing more.
    EXPECT_EQ(Me().Coin(), coins + (choice == Shop::CostType::None ? 300 : 0)) << EnumName(choice);
  }
}

TEST_F(CarRaceCommandsTest, OnlyAClaimWhoseAnswerWasLostAsksForItAgain) {
  Wire::CarRaceT race = Race(Wire::RaceState::FINISH, Wire::RacerState::WIN);
  race.race_id = 78;
  Event().raceModel.SetData(race, Me().Id(), 0, false);
  const int64_t coins = Me().Coin();
  // The failed claim still goes out unmarked, but it leaves a mark behind for the next one: over
  // this test's three sends, repeat reads false, true, false.
  Reply("/car-race-exit", Error(Wire::ErrorType::NONE), 503);
  EXPECT_FALSE(Answer(Get<CarRaceClaimAndExitCommand>().Send()));
  EXPECT_FALSE(Sent<Wire::CarRaceClaimExitRequestT>("/car-race-exit").repeat);

  // The server answers no rewards to a device whose claim it never received, when another device claimed the race.
  Reply("/car-race-exit", Wire::CarRaceClaimExitResponseT());
  EXPECT_TRUE(Answer(Get<CarRaceClaimAndExitCommand>().Send()));
  EXPECT_TRUE(Sent<Wire::CarRaceClaimExitRequestT>("/car-race-exit").repeat);
  EXPECT_EQ(Me().Coin(), coins);
  EXPECT_TRUE(Get<CarRaceRewardModel>().rewards.empty());

  Reply("/car-race-exit", Wire::CarRaceClaimExitResponseT());
  EXPECT_TRUE(Answer(Get<CarRaceClaimAndExitCommand>().Send()));
  EXPECT_FALSE(Sent<Wire::CarRaceClaimExitRequestT>("/car-race-exit").repeat) << "the mark went with the answer";
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
