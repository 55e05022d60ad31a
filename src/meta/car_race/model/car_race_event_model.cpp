/*
 * Turns the server's event, player state and race messages into the model that the race's
 * controllers read. ApplyData takes the event's frame and end date, and UpdateUserState then takes
 * the player's stage, retries and race, handing the race to RaceModel::SetData. That order
 * matters, because UpdateUserState derives eventState from endDate and copies eventId into
 * raceEventId. Between server answers, OnLevelCompleted moves the player's score on locally and
 * FinishEventIfExpired closes the event by the clock.
 */
#include "meta/car_race/model/car_race_event_model.h"

#include <algorithm>

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::CarRace {

using Shop::RewardUnpackHelper::UnpackReward;

RacerModel::RacerModel(const Wire::RacerT& racer) : rank(racer.rank), score(racer.score) {
  // Without a profile userInfo stays empty, so this racer keeps its rank and score but can never
  // be matched as the player's own.
  if (!racer.profile) return;
  const Wire::UserProfileSlimT& profile = *racer.profile;
  userInfo = RacerProfile{
      .userId = profile.user_id, .name = profile.name, .lastName = profile.last_name, .fbId = profile.fb_id};
  if (profile.avatar) {
    userInfo->avatarId = profile.avatar->avatar_id;
    userInfo->avatarBundleId = profile.avatar->avatar_bundle_id;
    userInfo->imageUrl = profile.avatar->image_url;
  }
}

std::string RacerModel::ToString() const {
  return fmt::format("{{UserInfo: Rank: {0}, Score: {1}, {2}}}", rank, score,
                     userInfo ? fmt::format("{{id: {0}}}", userInfo->userId) : "null");
}

void RaceModel::SetData(const Wire::CarRaceT& race, int64_t myUserId, int scoreInCache, bool chooseMaxScore) {
  raceId = race.race_id;
  racers.clear();
  for (const auto& racer : race.racers) {
    if (racer) racers.emplace_back(*racer);
  }
  ConfigureMyRacer(myUserId, scoreInCache, chooseMaxScore);
  finishScore = race.finish_score;
  myState = GetMyState(race.state);
  myRacerState = GetMyRacerState(race.racer_state);
  claimed = race.claimed;
  claimedCoinRetry = race.claimed && race.claimed_retry == Wire::CostType::ITEM;
  rankRewardsCollection.clear();
  for (const auto& items : race.rank_rewards) {
    // A missing entry still adds an empty list, because the position is the rank: if the second is
    // missing, rank 3 must still find its rewards at index 2.
    rankRewardsCollection.push_back(items ? UnpackReward(items->collection) : Shop::RewardList());
  }
}

void RaceModel::ConfigureMyRacer(int64_t myUserId, int scoreInCache, bool chooseMaxScore) {
  const auto mine = std::ranges::find_if(
      racers, [myUserId](const RacerModel& racer) { return racer.userInfo && racer.userInfo->userId == myUserId; });
  hasMyRacer = mine != racers.end();
  if (!hasMyRacer) return;
  // Taken before the cached score can replace it: with 3 from the server and 5 in the cache,
  // myServerScore is 3 and the shown score 5.
  myServerScore = mine->score;
  if (chooseMaxScore) mine->score = std::max(mine->score, scoreInCache);
  mine->isMyCar = true;
  // Moves the player's racer to the front, where MyRacer() looks, and keeps the others in order:
  // A, B, me, C becomes me, A, B, C. Afterwards `mine` points at another racer, so its fields must
  // be set before this.
  std::rotate(racers.begin(), mine, mine + 1);
}

MyRaceState RaceModel::GetMyState(Wire::RaceState state) {
  switch (static_cast<uint8_t>(state)) {
    case static_cast<uint8_t>(Wire::RaceState::ACTIVE):
      return MyRaceState::Active;
    case static_cast<uint8_t>(Wire::RaceState::FINISH):
      return MyRaceState::Finish;
    case static_cast<uint8_t>(Wire::RaceState::FINISH_EVENT_END):
      return MyRaceState::FinishEventEnd;
    default:
      return MyRaceState::NotInStage;
  }
}

MyRacerState RaceModel::GetMyRacerState(Wire::RacerState state) {
  const auto value = static_cast<uint8_t>(state);
  // The cast relies on both enums sharing their numbers and on Lose being the highest. A new state
  // after Lose needs this bound moved, or it reads as Racing.
  return value <= static_cast<uint8_t>(MyRacerState::Lose) ? static_cast<MyRacerState>(value) : MyRacerState::Racing;
}

Shop::RewardList RaceModel::GetBaseReward(int rank) const {
  // Also covers GetMyRank() giving 0 when the player has no racer: the result is an empty list,
  // not an access at index -1.
  if (rank < 1 || rank > static_cast<int>(rankRewardsCollection.size())) return {};
  return rankRewardsCollection[rank - 1];
}

RetryCost RetryCost::From(const Wire::CostT& cost) {
  // isItem is set before the conversion, so a price that throws or is not in coins still counts as
  // an item cost, with coinAmount 0.
  RetryCost retry{.isItem = cost.cost_type == Wire::CostType::ITEM};
  try {
    const std::optional<Shop::CostBaseModel> model = Shop::CostHelper::CreateCostModel(cost);
    if (model && model->type == Shop::CostType::Coin) retry.coinAmount = static_cast<int>(model->amount);
  } catch (const std::exception& failure) {
    KelvoLogger::Warn("[CarRace] The retry has a price that the game cannot charge: {0}", failure.what());
  }
  return retry;
}

bool RaceModel::IsAnyRetryCostExist() const {
  return remainingAdWatchCount > 0 || (retryCostModel && retryCostModel->isItem);
}

bool RaceModel::CanRetryWithCoin() const {
  // With an item cost and one ad retry left, IsAnyRetryCostExist() is true but this is false; it
  // turns true when the ad count reaches 0.
  return retryCostModel && remainingAdWatchCount < 1 && retryCostModel->isItem;
}

std::string RaceModel::ToString() const {
  std::string text = fmt::format(
      "RaceId: {0}, RemainingAdWatchCount: {1}, MyRacer: {2}, FinishScore: {3}, MyState: {4}, MyRacerState: {5}",
      raceId, remainingAdWatchCount, MyRacer() ? MyRacer()->ToString() : "null", finishScore, EnumName(myState),
      EnumName(myRacerState));
  text += ",\nRacers:\n";
  if (racers.empty()) text += "null";
  for (size_t index = 0; index < racers.size(); ++index) text += (index ? ",\n" : "") + racers[index].ToString();
  text += ", rewards: ";
  for (const Shop::RewardList& rewards : rankRewardsCollection) {
    text += "[";
    if (rewards.empty()) text += "null";
    for (size_t index = 0; index < rewards.size(); ++index) text += (index ? ", " : "") + rewards[index].ToString();
    text += "]\n";
  }
  return text;
}

void CarRaceEventModel::ApplyData(const Wire::EventT& event, const Wire::CarRaceEventConfigT& config) {
  // The server sends a duration, not a date, so the end is reckoned from the time model's starting
  // point.
  endDate = Player::SecondsAfter(_time->CountsFrom(), event.event_duration_seconds);
  eventId = event.event_id;
  maxStage = config.max_stage;
  objectiveType = static_cast<RaceObjectiveType>(config.objective_type);
  isPreview = !event.eligible_to_join;
  const auto& preview = event.event_preview_config;
  previewLocalizationId = preview ? preview->localization_id : 0;
  previewLimit = preview ? preview->minimum_level : 0;
  KelvoLogger::Info(
      "[CarRace] ApplyData in model => MaxStage:{0}, EventId: {1}, EventState: {2}, EndDate:{3}, "
      "IsPreview:{4}",
      maxStage, eventId, EnumName(eventState), DateText(endDate), isPreview);
}

void CarRaceEventModel::UpdateUserState(const Wire::UserCarRaceEventStateT& state, int64_t myUserId, int scoreInCache,
                                        bool chooseMaxScore) {
  eventState = IsExpired() ? RaceEventState::Finish : RaceEventState::Active;
  stage = state.stage;
  finishScore = state.finish_score;
  raceModel.remainingAdWatchCount = state.ad_retry_count_for_stage;
  raceModel.retryCostModel = state.retry_cost ? std::optional(RetryCost::From(*state.retry_cost)) : std::nullopt;
  // Each update drops the player's earlier choice of retry, even when the state carries no race.
  raceModel.userRetryState = Shop::CostType::None;
  stageWinnerRewards = UnpackReward(state.stage_winner_rewards);
  if (!state.race) return;
  raceEventId = eventId;
  raceModel.SetData(*state.race, myUserId, scoreInCache, chooseMaxScore);
  KelvoLogger::Info("[CarRace] UpdateUserState in model => FinishScore:{0}, ObjectiveType: {1}, Stage: {2}",
                    finishScore, EnumName(objectiveType), stage);
}

// The end moment itself counts as expired, and so does the MinDateTime that Clear() leaves behind.
bool CarRaceEventModel::IsExpired() const { return endDate <= _time->Now(); }

void CarRaceEventModel::FinishEventIfExpired() {
  if (IsExpired()) eventState = RaceEventState::Finish;
}

void CarRaceEventModel::OnLevelCompleted() {
  // Only the local score goes up; myServerScore stays, so the two differ until the next SetData.
  if (RacerModel* mine = raceModel.MyRacer()) ++mine->score;
}

// Leaves raceEventId and claiming alone as well as the race, so the race can still be tied to its
// event and a running claim is not forgotten.
void CarRaceEventModel::Clear() {
  finishScore = 0;
  endDate = MinDateTime;
  eventId = 0;
  objectiveType = RaceObjectiveType::CompleteLevels;
  stage = 0;
  maxStage = 0;
  eventState = RaceEventState::Finish;
  isPreview = false;
  isPopupShownInSession = false;
}

std::string CarRaceEventModel::ToString() const {
  return fmt::format(
      "Stage: {0}, EventId: {1}, FinishScore: {2}, ObjectiveType: {3}, EndDate: {4}, RaceEventState: {5}, Race: {6}, "
      "IsPreview: {7}",
      stage, eventId, finishScore, EnumName(objectiveType), DateText(endDate), EnumName(eventState),
      raceModel.ToString(), isPreview);
}

}  // namespace Kelvo::Lumora::CarRace
