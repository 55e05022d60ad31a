/*
 * Builds the road of steps and rewards from the server's list, and derives from it what the
 * progress bar, the gold chest, the icon and the shop show. A server update refreshes the road and
 * settles the bar at the player's step. Later progress is queued as stretches measured from that
 * resting place, until the short Update moves the rest forward and empties the queue. Point
 * lookups depend on the finished flag, so it is set before they run.
 */
#include "meta/journey/model/journey_progress_model.h"

#include <stdexcept>

#include "app/shop/model/pm_purchase_model.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "meta/journey/model/journey_main_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Journey {
namespace {

std::string JoinRewards(const Shop::RewardList& rewards) {
  if (rewards.empty()) return "null";
  std::string text;
  for (const Shop::RewardBaseModel& reward : rewards) text += (text.empty() ? "" : ",") + reward.ToString();
  return text;
}

// A missing or empty reward counts as collected, so a track with nothing to give does not look as
// if it waits for a claim.
bool IsCollected(const Wire::JourneyRoadStepRewardT* reward, const std::vector<int>& claimed) {
  return !reward || reward->rewards.empty() || std::ranges::find(claimed, reward->reward_id) != claimed.end();
}

// Gives an object even for a track without a reward, built from a default record, so code that
// reads both tracks of a step needs no null check.
std::shared_ptr<JourneyStepRewardModel> RewardModel(const Wire::JourneyRoadStepRewardT* reward, bool isGold,
                                                    bool isCollected) {
  return std::make_shared<JourneyStepRewardModel>(reward ? *reward : Wire::JourneyRoadStepRewardT(), isGold,
                                                  isCollected);
}

}  // namespace

JourneyStepRewardModel::JourneyStepRewardModel(const Wire::JourneyRoadStepRewardT& reward, bool isGold, bool collected)
    : rewardId(reward.reward_id), isCollected(collected), isGoldReward(isGold) {
  UpdateRewards(reward, collected);
}

void JourneyStepRewardModel::UpdateRewards(const Wire::JourneyRoadStepRewardT& reward, bool collected) {
  isCollected = collected;
  // The flag is already stored, so a record without items still changes the collected state and
  // keeps the items known so far.
  if (reward.rewards.empty()) return;
  rewards = Shop::RewardUnpackHelper::UnpackReward(reward.rewards);
  chest.reset();
  // The chest is filled from the unpacked items, so it comes after them; the reset above drops an
  // old chest when the new record names no skin.
  if (!reward.chest_skin.empty()) chest = Shop::RemoteChestModel{.rewards = rewards, .skin = reward.chest_skin};
}

std::string JourneyStepRewardModel::ToString() const {
  return fmt::format("RewardId: {0}, IsCollected: {1}, Reward: {2}, Chest: {3}", rewardId, isCollected,
                     JoinRewards(rewards), chest ? chest->skin : "null");
}

std::string JourneyStepModel::ToString() const {
  return fmt::format("StepIndex: {0}, Points: {1}, FreeRewardModel: {2}, PassRewardModel: {3}", stepIndex, points,
                     freeRewardModel->ToString(), passRewardModel->ToString());
}

// Lookups use a step's index as its position in the vector, so the list has to run upwards from 0
// without gaps. With three steps stored, index 1 refreshes the second and index 3 is appended as
// the fourth.
void JourneyProgressModel::Update(const JourneyUserStateModel& user,
                                  const std::vector<std::unique_ptr<Wire::JourneyRoadStepT>>& serverSteps) {
  for (const auto& serverStep : serverSteps) {
    // A step below the road's first has no place on it.
    if (serverStep->step_index < 0) continue;
    const Wire::JourneyRoadStepRewardT* free = serverStep->step_reward_free.get();
    const Wire::JourneyRoadStepRewardT* gold = serverStep->step_reward_gold.get();
    const bool freeCollected = IsCollected(free, user.claimedRewardIds);
    const bool goldCollected = IsCollected(gold, user.claimedRewardIds);
    if (serverStep->step_index >= static_cast<int>(steps.size())) {
      JourneyStepModel& step =
          steps.emplace_back(JourneyStepModel{.stepIndex = serverStep->step_index,
                                              .points = serverStep->points,
                                              .freeRewardModel = RewardModel(free, false, freeCollected),
                                              .passRewardModel = RewardModel(gold, true, goldCollected)});
      rewardsById[step.freeRewardModel->rewardId] = step.freeRewardModel;
      rewardsById[step.passRewardModel->rewardId] = step.passRewardModel;
      continue;
    }
    // The rewards are shared with the road's map by id, so one update serves both.
    JourneyStepModel& step = steps.at(serverStep->step_index);
    step.freeRewardModel->UpdateRewards(free ? *free : Wire::JourneyRoadStepRewardT(), freeCollected);
    step.passRewardModel->UpdateRewards(gold ? *gold : Wire::JourneyRoadStepRewardT(), goldCollected);
  }
  _finished = user.finished;
  Rest(user.currentStep, user.currentPoints);
}

void JourneyProgressModel::Update(int currentStep, int currentProgress) { Rest(currentStep, currentProgress); }

void JourneyProgressModel::Rest(int currentStep, int currentProgress) {
  step = currentStep;
  points = currentProgress;
  finishPoints = GetStepFinishPoints(step);
  updatedStepsData.clear();
  // A finished road rests full on the step before the last.
  if (_finished && steps.size() >= 2) {
    step -= 1;
    points = steps[steps.size() - 2].points;
  }
}

// Queues the stretches from the resting step to the player's, both included, without moving
// `step`, so a second call measures from the same place. At rest on step 2 (5 points), with the
// player on step 3 (8 points) holding 1 point, the queue is 5 of 5, then 1 of 8.
void JourneyProgressModel::UpdateProgress(int currentStep, int currentProgress, bool finished) {
  if (_finished) return;
  updatedStepsData.clear();
  _finished = finished;
  for (const JourneyStepModel* passed : FindPassedSteps(currentStep)) {
    updatedStepsData.push_back({.targetPoints = passed->stepIndex == currentStep ? currentProgress : passed->points,
                                .finishPoints = GetStepFinishPoints(passed->stepIndex),
                                .step = passed->stepIndex,
                                .newStep = passed->stepIndex != step});
  }
  // The flag keeps IsFinished false for this stretch even when its points are full.
  if (finished && !updatedStepsData.empty()) updatedStepsData.back().lastStep = true;
  // With several stretches the first is marked new too, even on the resting step; a lone stretch
  // on that step stays unmarked.
  if (updatedStepsData.size() >= 2) updatedStepsData.front().newStep = true;
}

std::vector<const JourneyStepModel*> JourneyProgressModel::FindPassedSteps(int currentStep) const {
  std::vector<const JourneyStepModel*> passed;
  for (const JourneyStepModel& candidate : steps) {
    if (candidate.stepIndex >= step && candidate.stepIndex <= currentStep) passed.push_back(&candidate);
  }
  return passed;
}

// Past the end, or on a finished road, the last step's points stand in: with four steps, index 6
// gives those of step 3. An empty road falls through to 0.
int JourneyProgressModel::GetStepFinishPoints(int stepIndex) const {
  if (!steps.empty() && (stepIndex >= static_cast<int>(steps.size()) || _finished)) return steps.back().points;
  if (const JourneyStepModel* found = GetStep(stepIndex)) return found->points;
  // A step that the road lacks, as a reply may name one, has no points to finish.
  return 0;
}

// The pointer leads into `steps`, so it holds only until the road grows or is cleared.
const JourneyStepModel* JourneyProgressModel::GetStep(int stepIndex) const {
  if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return nullptr;
  return &steps[stepIndex];
}

const JourneyStepRewardModel* JourneyProgressModel::Reward(int rewardId) const {
  const auto found = rewardsById.find(rewardId);
  return found == rewardsById.end() ? nullptr : found->second.get();
}

void JourneyProgressModel::ClearSteps() {
  steps.clear();
  rewardsById.clear();
}

void JourneyProgressModel::Reset() {
  finishPoints = 0;
  _finished = false;
  step = 1;
  points = 0;
}

std::string JourneyProgressModel::ToString() const {
  return fmt::format("Finished: {0}, Step: {1}, Points: {2}, FinishPoints: {3}", _finished, step, points, finishPoints);
}

void JourneyGoldChestModel::UpdateEventState(const Wire::JourneyEventConfigT& config) {
  starMultiplier = config.gold_chest_reward_points_needed;
  // The multiplier goes back to 1 first, so that a season without a chest reward does not keep the
  // previous amount.
  multiplier = 1;
  if (!config.gold_chest_reward) return;
  const JourneyStepRewardModel chest(*config.gold_chest_reward, true, false);
  if (const Shop::RewardBaseModel* reward = chest.GetDefaultReward()) multiplier = reward->amount;
}

void JourneyGoldChestModel::UpdateCurrentPoints(int points, bool isEligible) {
  currentPoints = points;
  eligible = isEligible;
}

// Only full chests pay: 27 points at 10 a chest with a multiplier of 50 make 2 chests and 100
// coins, and the other 7 points add nothing yet.
int JourneyGoldChestModel::GetCollectableCoinCount() const {
  // Points or a threshold below one fill no chest, and the coins stop at what the purse can count.
  if (!eligible || starMultiplier <= 0 || currentPoints <= 0 || multiplier <= 0) return 0;
  constexpr std::int64_t Most = std::numeric_limits<int>::max();
  const std::int64_t chests = currentPoints / starMultiplier;
  // Comparing with the quotient avoids an overflowing product: at 1,000,000,000 coins a chest the
  // quotient is 2, so 3 chests return the int maximum.
  return static_cast<int>(chests > Most / multiplier ? Most : chests * multiplier);
}

void JourneyGoldChestModel::Reset() {
  eligible = false;
  currentPoints = 0;
}

std::string JourneyGoldChestModel::ToString() const {
  return fmt::format(
      "CurrentPoints: {0}, Eligible: {1}, StarMultiplier: {2}, Multiplier: {3}, "
      "GetCollectableCoinCount: {4}",
      currentPoints, eligible, starMultiplier, multiplier, GetCollectableCoinCount());
}

void JourneyIconModel::Update(int progress, int target, bool isFinished, int claimableCount) {
  UpdateProgress(progress, target, isFinished);
  claimableRewardCount = claimableCount;
}

void JourneyIconModel::UpdateProgress(int progress, int target, bool isFinished) {
  currentProgress = isFinished ? target : progress;
  currentProgressTarget = target;
}

// Products are matched to ids by position, so both lists must share their order; ids beyond a
// shorter product list are treated as unlisted.
void JourneyPurchaseModel::SetStoreProducts(const std::vector<const Services::PurchaseItem*>& products) {
  journeyProductList.clear();
  for (std::size_t i = 0; i < skuList.size(); ++i) {
    auto item = std::make_shared<Shop::PMPurchaseItem>();
    // Without the store's product the item keeps its id, so that the store's later answer still prices it.
    const Services::PurchaseItem* product = i < products.size() ? products[i] : nullptr;
    if (product) {
      item->product = *product;
    } else {
      item->product.productId = skuList[i];
    }
    journeyProductList.push_back(std::move(item));
  }
}

}  // namespace Kelvo::Lumora::Journey
