#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/cost_base_model.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::CarRace {

// Where the player stands in the current race.
enum class MyRaceState : uint8_t { NotInStage, Active, Finish, FinishEventEnd };
// Racing (also "none"), won or lost; numbered like the server's racer states.
enum class MyRacerState : uint8_t { Racing, Win, Lose };
// Numbered like the server's.
enum class RaceEventState : uint8_t { Finish, Active };
enum class RaceObjectiveType : int16_t { CompleteLevels };

// A racer's name and picture, as the server sent them.
struct RacerProfile {
  int64_t userId = 0;
  std::string name;
  std::string lastName;
  std::string fbId;
  // Both 0, and no picture, without an avatar.
  int avatarId = 0;
  int avatarBundleId = 0;
  std::optional<std::string> imageUrl;
};

// One racer, as the server ranked it. Only the score and whether it is the player's change afterwards.
struct RacerModel {
  explicit RacerModel(const Wire::RacerT& racer);
  std::string ToString() const;

  std::optional<RacerProfile> userInfo;
  int rank = 0;
  int score = 0;
  bool isMyCar = false;
};

// The price of retrying a lost stage once the ad retries are used up.
struct RetryCost {
  // Read from the server's cost: only an item cost is a price in coins.
  static RetryCost From(const Wire::CostT& cost);

  bool isItem = false;
  // 0 for a price that the game cannot charge in coins.
  int coinAmount = 0;
};

// The player's current race: the racers with the player's own first, the rank rewards and the retries left.
class RaceModel {
 public:
  void SetData(const Wire::CarRaceT& race, int64_t myUserId, int scoreInCache, bool chooseMaxScore);
  // Another value of the server's gives `NotInStage`, or `Racing`.
  static MyRaceState GetMyState(Wire::RaceState state);
  static MyRacerState GetMyRacerState(Wire::RacerState state);

  // Rank 1 is the first entry; an unknown rank has none.
  Shop::RewardList GetBaseReward(int rank) const;
  int GetMyRank() const { return MyRacer() ? MyRacer()->rank : 0; }
  // A race with a result.
  bool HasRace() const { return raceId >= 1 && myRacerState != MyRacerState::Racing; }
  bool DidRaceFinished() const { return myState == MyRaceState::Finish; }
  bool DidEventFinish() const { return myState == MyRaceState::FinishEventEnd; }
  bool DidRaceOrEventFinish() const { return DidRaceFinished() || DidEventFinish(); }
  bool DidWin() const { return DidRaceOrEventFinish() && myRacerState == MyRacerState::Win; }
  bool DidLose() const { return DidRaceOrEventFinish() && myRacerState == MyRacerState::Lose; }

  bool IsAnyRetryCostExist() const;
  // Coins only once no ad retry is left.
  bool CanRetryWithCoin() const;
  bool CanRetryWithAd() const { return remainingAdWatchCount > 0; }
  // 0 without a price in coins, or with one that the game cannot charge.
  int GetRetryCoinCost() const { return retryCostModel ? retryCostModel->coinAmount : 0; }
  // Leaves the stage; the result and the racers stay.
  void Reset() { myState = MyRaceState::NotInStage; }

  // The player's own racer, which is always the first once the race has one.
  RacerModel* MyRacer() { return hasMyRacer && !racers.empty() ? &racers.front() : nullptr; }
  const RacerModel* MyRacer() const { return hasMyRacer && !racers.empty() ? &racers.front() : nullptr; }
  std::string ToString() const;

  int64_t raceId = 0;
  std::vector<RacerModel> racers;
  // Also the number of steps of the track.
  int finishScore = 0;
  int myServerScore = 0;
  MyRaceState myState = MyRaceState::NotInStage;
  MyRacerState myRacerState = MyRacerState::Racing;
  int remainingAdWatchCount = 0;
  std::optional<RetryCost> retryCostModel;
  // How the player chose to retry the lost stage: `None`, `Coin` or `Ad`.
  Shop::CostType userRetryState = Shop::CostType::None;
  std::vector<Shop::RewardList> rankRewardsCollection;
  // As the server says: the player's claim and exit has been taken, and it took the coin retry.
  bool claimed = false;
  bool claimedCoinRetry = false;

 private:
  void ConfigureMyRacer(int64_t myUserId, int scoreInCache, bool chooseMaxScore);

  bool hasMyRacer = false;
};

// The car race event, filled by the live events and the race's calls.
class CarRaceEventModel final : public Object {
 public:
  void ApplyData(const Wire::EventT& event, const Wire::CarRaceEventConfigT& config);
  // Keeps the race as it was when the state has none.
  void UpdateUserState(const Wire::UserCarRaceEventStateT& state, int64_t myUserId, int scoreInCache,
                       bool chooseMaxScore);
  bool IsExpired() const;
  bool IsEventActive() const { return eventState == RaceEventState::Active; }
  void FinishEventIfExpired();
  bool CanShowRetryPopup() const { return IsEventActive() && raceModel.IsAnyRetryCostExist(); }
  // One more won level; nothing without a race of the player's.
  void OnLevelCompleted();
  int GetMyRacerScore() const { return raceModel.MyRacer() ? raceModel.MyRacer()->score : 0; }
  void SetStage(int stage) { this->stage = stage; }
  // The event has left the list; the race stays.
  void Clear();
  std::string ToString() const;

  int stage = 0;
  int maxStage = 0;
  int64_t eventId = 0;
  // The event whose state last carried the race.
  int64_t raceEventId = 0;
  // A claim of the race is on its way: the race waits for its answer rather than opening again.
  bool claiming = false;
  // The race's objective as the player's event state gives it.
  int finishScore = 0;
  RaceObjectiveType objectiveType = RaceObjectiveType::CompleteLevels;
  DateTime endDate = MinDateTime;
  RaceEventState eventState = RaceEventState::Finish;
  // The player may not join yet; the event is only announced, until the level `previewLimit`.
  bool isPreview = false;
  int previewLocalizationId = 0;
  int64_t previewLimit = 0;
  RaceModel raceModel;
  // The start popup was queued in this session.
  bool isPopupShownInSession = false;
  // The stage that the start popup's button last showed, so that a won stage steps up once.
  int startButtonStage = 0;
  Shop::RewardList stageWinnerRewards;

 private:
  Inject<Player::TimeModel> _time{this};
};

// What the last claim of a race granted.
class CarRaceRewardModel final : public Object {
 public:
  void Update(Shop::RewardList rewards) { this->rewards = std::move(rewards); }
  void Clear() { rewards.clear(); }

  Shop::RewardList rewards;
};

}  // namespace Kelvo::Lumora::CarRace
