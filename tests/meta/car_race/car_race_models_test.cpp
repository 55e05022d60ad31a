/*
 * Checks the race's models without a server: wire messages are built by hand, fed in through
 * SetData, UpdateUserState and ApplyData, and the state derived from them is read back. The
 * fixture refers to the event model and to the race model inside it, so what is set through one is
 * seen through the other. Several tests feed the same models more than once, and what an earlier
 * message left is part of what they check.
 */
#include "kit/time/time_model.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::CarRace {
namespace {

using namespace std::chrono_literals;

constexpr int64_t Me = 41;

std::unique_ptr<Wire::RacerT> Racer(int64_t id, int score, int rank) {
  auto racer = std::make_unique<Wire::RacerT>();
  racer->profile = std::make_unique<Wire::UserProfileSlimT>();
  racer->profile->user_id = id;
  racer->score = static_cast<int16_t>(score);
  racer->rank = static_cast<int8_t>(rank);
  return racer;
}

Wire::CarRaceT Race(int myServerScore, Wire::RaceState state = Wire::RaceState::ACTIVE) {
  Wire::CarRaceT race;
  race.race_id = 7;
  race.finish_score = 10;
  race.state = state;
  // Ranks are given apart from scores: with a server score of 5 the own racer beats this one's 4
  // and still has rank 2, so a rank worked out from the scores would be noticed.
  race.racers.push_back(Racer(-3, 4, 1));
  race.racers.push_back(Racer(Me, myServerScore, 2));
  race.racers.push_back(Racer(-5, 0, 3));
  return race;
}

class CarRaceModelsTest : public Testing::RuntimeTest {
 protected:
  static Scope& Built(Scope& scope) {
    scope.Bind<Player::TimeModel>();
    scope.Bind<CarRaceEventModel>();
    scope.Build();
    return scope;
  }

  // Member initializers run before any constructor body, so Built binds the models here, on first
  // use. This field must stay above the next one, which refers into it.
  CarRaceEventModel& event = Built(scope).Resolve<CarRaceEventModel>();
  RaceModel& race = event.raceModel;
};

TEST_F(CarRaceModelsTest, TheOwnRacerComesFirstWithTheLargerOfTheStoredAndTheServerScore) {
  // The server's score is 5 throughout. With chooseMax a stored 7 wins and a stored 3 loses to 5;
  // without it the stored 7 is ignored.
  const std::tuple<int, bool, int> cases[] = {{7, true, 7}, {3, true, 5}, {7, false, 5}};
  for (const auto& [stored, chooseMax, shown] : cases) {
    race.SetData(Race(5), Me, stored, chooseMax);
    ASSERT_TRUE(race.MyRacer());
    EXPECT_EQ(race.racers.front().userInfo->userId, Me);
    EXPECT_TRUE(race.racers.front().isMyCar);
    EXPECT_EQ(race.racers.at(1).userInfo->userId, -3) << "the others keep the server's order";
    EXPECT_EQ(event.GetMyRacerScore(), shown) << stored;
    EXPECT_EQ(race.myServerScore, 5);
    EXPECT_EQ(race.GetMyRank(), 2);
  }

  // Id 42 matches none of the racers -3, 41 and -5. The stored 9 is then not shown either: the
  // score reads 0, and completing a level without an own racer must do no harm.
  race.SetData(Race(5), Me + 1, 9, true);
  EXPECT_FALSE(race.MyRacer());
  EXPECT_EQ(race.myServerScore, 5) << "kept from before";
  event.OnLevelCompleted();
  EXPECT_EQ(event.GetMyRacerScore(), 0);
}

TEST_F(CarRaceModelsTest, UnknownStatesAndRanksFallBackRatherThanFail) {
  race.SetData(Race(5, static_cast<Wire::RaceState>(3)), Me, 0, false);
  EXPECT_EQ(race.myState, MyRaceState::NotInStage);
  EXPECT_EQ(RaceModel::GetMyRacerState(static_cast<Wire::RacerState>(3)), MyRacerState::Racing);
  // One entry means rewards for rank 1 alone. Ranks count from 1, so 0 and 2 fall on either side
  // of the list and give an empty result.
  race.rankRewardsCollection = {{Shop::RewardBaseModel::Coins(100)}};
  EXPECT_EQ(race.GetBaseReward(1).size(), 1U);
  EXPECT_TRUE(race.GetBaseReward(0).empty());
  EXPECT_TRUE(race.GetBaseReward(2).empty());
  EXPECT_FALSE(race.HasRace()) << "still racing";
}

TEST_F(CarRaceModelsTest, AStateWithoutARaceKeepsTheRaceButResetsTheRetryChoice) {
  race.SetData(Race(5, Wire::RaceState::FINISH), Me, 0, false);
  race.userRetryState = Shop::CostType::Ad;
  Wire::UserCarRaceEventStateT state;
  state.stage = 3;
  state.ad_retry_count_for_stage = 2;
  event.UpdateUserState(state, Me, 0, false);
  EXPECT_EQ(event.eventState, RaceEventState::Finish) << "the event's end has passed";
  EXPECT_EQ(race.userRetryState, Shop::CostType::None);
  EXPECT_EQ(race.myState, MyRaceState::Finish);
  EXPECT_EQ(race.racers.size(), 3U);
  EXPECT_EQ(event.stage, 3);

  // With 60 seconds to run and joining allowed, the same state message now leaves the event
  // active, so the Finish above came from the missing end date and not from the message.
  Wire::EventT entry;
  entry.event_duration_seconds = 60;
  entry.eligible_to_join = true;
  event.ApplyData(entry, Wire::CarRaceEventConfigT());
  event.UpdateUserState(state, Me, 0, false);
  EXPECT_TRUE(event.IsEventActive());
  event.endDate = scope.Resolve<Player::TimeModel>().Now();
  EXPECT_TRUE(event.IsExpired()) << "at the end date itself";
}

TEST_F(CarRaceModelsTest, CoinsAreOfferedOnlyOnceNoAdRetryIsLeft) {
  const auto priceIn = [](Wire::ItemType type) {
    Wire::CostT cost;
    cost.cost_type = Wire::CostType::ITEM;
    Wire::ItemCostT price;
    price.item = std::make_unique<Wire::ItemT>();
    price.item->type = type;
    // Both prices carry the same 300, whatever their type, so the 0 expected for the modifiers can
    // only come from the item type.
    price.item->data.Set(Wire::CoinT{.amount = 300});
    cost.cost_data.Set(std::move(price));
    return cost;
  };
  const Wire::CostT coins = priceIn(Wire::ItemType::COIN);
  // A price in modifiers, which the game cannot charge.
  const Wire::CostT hammers = priceIn(Wire::ItemType::MOD);

  struct Case {
    int ads;
    const Wire::CostT* cost;
    bool ad, coin, any;
    int price;
  };
  // One ad left hides the coin retry although its price still reads 300. With no ads, the coin
  // price is offered; with no price either, nothing is. The modifier price still counts as a retry
  // cost, but reads 0.
  const Case cases[] = {{1, &coins, true, false, true, 300},
                        {0, &coins, false, true, true, 300},
                        {0, nullptr, false, false, false, 0},
                        {0, &hammers, false, true, true, 0}};
  for (const Case& test : cases) {
    race.remainingAdWatchCount = test.ads;
    race.retryCostModel = test.cost ? std::optional(RetryCost::From(*test.cost)) : std::nullopt;
    EXPECT_EQ(race.CanRetryWithAd(), test.ad);
    EXPECT_EQ(race.CanRetryWithCoin(), test.coin);
    EXPECT_EQ(race.IsAnyRetryCostExist(), test.any);
    EXPECT_EQ(race.GetRetryCoinCost(), test.price) << "a price that cannot be charged is no price";
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
