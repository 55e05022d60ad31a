/*
 * Checks that the steps at which a race's cars were last seen survive from one opening of the
 * scene to the next, and what the view models make of them. Each test saves a record through one
 * CarRaceScoreCache and reads it through another made later on the same store, because a cache
 * goes on answering from what it has already read. A saved step becomes a car's previousStep; set
 * against the racer's present score, it also decides didCrossTheFinishLine and whether a cup is
 * empty.
 */
#include "engine/storage/settings.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "meta/car_race/controller/car_race_scene_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// The player's own user id; the tests give the other racers negative ids.
constexpr int64_t Me = 41;
constexpr int Finish = 10;

// A race of three, ranked as listed, each with its score.
RaceModel Race(int64_t raceId, std::initializer_list<std::pair<int64_t, int>> racers) {
  Wire::CarRaceT race;
  race.race_id = raceId;
  race.finish_score = Finish;
  race.state = Wire::RaceState::ACTIVE;
  int rank = 0;
  for (const auto& [id, score] : racers) {
    auto racer = std::make_unique<Wire::RacerT>();
    racer->profile = std::make_unique<Wire::UserProfileSlimT>();
    racer->profile->user_id = id;
    // The message's fields are narrow, so a score has to fit 16 bits and a rank 8.
    racer->score = static_cast<int16_t>(score);
    racer->rank = static_cast<int8_t>(++rank);
    race.racers.push_back(std::move(racer));
  }
  RaceModel model;
  model.SetData(race, Me, 0, false);
  // Three ranks pay, however many racers are listed, so a race of one still has rewards for the
  // places that nobody holds.
  for (int paid = 1; paid <= 3; ++paid) model.rankRewardsCollection.push_back({Shop::RewardBaseModel::Coins(paid)});
  return model;
}

// Each pair is a user id and its currentStep, which is the value that Save records; previousStep
// is left at its default.
std::vector<RaceCarModel> Cars(std::initializer_list<std::pair<int64_t, int>> steps) {
  std::vector<RaceCarModel> cars;
  for (const auto& [id, step] : steps) cars.push_back({.currentStep = step, .totalStep = Finish, .userId = id});
  return cars;
}

class CarRaceScoreCacheTest : public Testing::RuntimeTest {
 protected:
  // Called from the initializer of stored, so everything has to be bound and built within one
  // expression before the first Resolve.
  static Scope& Built(Scope& scope) {
    scope.Bind<Settings>();
    scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    scope.Build();
    return scope;
  }

  IDataPersistenceWithDeletionList& stored = Built(scope).Resolve<IDataPersistenceWithDeletionList>();
};

// Each opening of the scene makes a new cache; what one saved when it closed is where the next drives the cars from.
TEST_F(CarRaceScoreCacheTest, TheNextOpeningDrivesTheCarsOnFromWhereTheLastOneLeftThem) {
  {
    // The block ends this cache before the next is made, so the steps can only travel through the
    // store.
    CarRaceScoreCache first(stored);
    EXPECT_EQ(first.GetScore(7, Me), 0) << "nothing seen yet";
    first.Save(7, Cars({{Me, 4}, {-3, 6}, {0, 0}}));
  }
  CarRaceScoreCache second(stored);
  // The bot is listed first, yet the player's car takes the first lane. The player goes from the
  // saved 4 to the race's 5, and the bot from 6 to 8.
  const std::vector<RaceCarModel> cars =
      CarRaceViewModelGenerator::GenerateCarModels(Race(7, {{-3, 8}, {Me, 5}}), second, 2, Me);
  ASSERT_EQ(cars.size(), 5u) << "every lane";
  EXPECT_EQ(cars[0].userId, Me) << "the player's car first";
  EXPECT_EQ(cars[0].previousStep, 4);
  EXPECT_EQ(cars[0].currentStep, 5);
  EXPECT_EQ(cars[1].previousStep, 6);
  EXPECT_EQ(cars[1].currentStep, 8);
  EXPECT_FALSE(cars[2].hasRacer);
  EXPECT_EQ(second.GetScore(7, -99), 0) << "a racer that was not in the saved race";
  EXPECT_EQ(second.GetScore(8, Me), 0) << "another race starts from the line";

  // The cache above had already been asked about race 7; here the other race is the first thing
  // asked for.
  CarRaceScoreCache forNextRace(stored);
  EXPECT_EQ(forNextRace.GetScore(8, Me), 0) << "a record of another race is not read as this one's";
}

// Reset clears the store but not the values that this cache has read: it still gives 4, while one
// made afterwards gives 0.
TEST_F(CarRaceScoreCacheTest, AResetOrUnreadableRecordStartsEveryCarFromTheLine) {
  CarRaceScoreCache(stored).Save(7, Cars({{Me, 4}}));
  CarRaceScoreCache closing(stored);
  EXPECT_EQ(closing.GetScore(7, Me), 4);
  closing.Reset();
  EXPECT_EQ(closing.GetScore(7, Me), 4) << "the open scene still answers from what it read";
  EXPECT_EQ(CarRaceScoreCache(stored).GetScore(7, Me), 0);

  // Text that is no JSON, a record of the right race whose player has a malformed id, and JSON of
  // the wrong shape. Each is written straight under the cache's key, past Save.
  for (const char* text : {"not json", R"({"RaceId": 7, "Players": [{"UserId": "x"}]})", "[]"}) {
    stored.SetString(CarRaceScoreCache::RaceCacheKey, text, true);
    EXPECT_EQ(CarRaceScoreCache(stored).GetScore(7, Me), 0) << text;
  }
}

// A racer that stood at the finish when the race was last seen has crossed it: its cup is taken already.
TEST_F(CarRaceScoreCacheTest, OnlyARacerThatStoodAtTheFinishBeforeHasCrossedIt) {
  CarRaceScoreCache(stored).Save(7, Cars({{Me, Finish}, {-3, Finish - 1}, {-5, Finish}}));
  CarRaceScoreCache cache(stored);
  // The player and a bot at the finish, seen there before and not; a bot that was there but is now listed short.
  const RaceModel race = Race(7, {{Me, Finish}, {-3, Finish}, {-5, Finish - 2}});
  // Both the saved step and the present score must be at the finish. The player has 10 and 10 and
  // has crossed; -3 has 9 and 10, and -5 has 10 and 8, so neither has.
  const std::vector<CarRacePlayerProfileData> profiles = CarRaceViewModelGenerator::GenerateProfileModels(race, cache);
  ASSERT_EQ(profiles.size(), 3u);
  EXPECT_TRUE(profiles[0].didCrossTheFinishLine);
  EXPECT_FALSE(profiles[1].didCrossTheFinishLine) << "it reaches the finish in this showing";
  EXPECT_FALSE(profiles[2].didCrossTheFinishLine) << "it is not at the finish now";

  const std::vector<CupModel> cups = CarRaceViewModelGenerator::GenerateCupModels(race, cache);
  ASSERT_EQ(cups.size(), 3u) << "one cup a racer";
  EXPECT_TRUE(cups[0].IsEmpty()) << "the player's cup was taken when it crossed";
  EXPECT_EQ(cups[1].type, CupType::Silver);
  EXPECT_FALSE(cups[1].IsEmpty());
  EXPECT_EQ(cups[2].type, CupType::Bronze);

  // Race 8 has no record and its one racer is at 1 of 10, so no cup has been taken.
  const std::vector<CupModel> alone = CarRaceViewModelGenerator::GenerateCupModels(Race(8, {{Me, 1}}), cache);
  ASSERT_EQ(alone.size(), 3u) << "the cups of the ranks that nobody holds yet stand too";
  EXPECT_EQ(alone[0].type, CupType::Gold);
  EXPECT_EQ(alone[2].type, CupType::Bronze);
  EXPECT_FALSE(alone[2].IsEmpty());
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
