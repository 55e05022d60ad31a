/*
 * Turns an event's checkpoints into steps, places the player's total among them and merges the
 * rewards for a claim. `Update` has to come before `ApplyData`, which does nothing without steps.
 * `IncreaseProgress` then moves the total and lists the steps it reached. `CurrentStepModel` is a
 * copy that changes only in `UpdateCurrentStep` and `Clear`, so after an increase it still shows
 * the earlier step.
 */
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

using Shop::PMPurchaseItemType;

// Things that are whole by themselves: two of them are two, not one bigger.
bool IsWhole(const Shop::RewardBaseModel& reward) {
  return reward.type == PMPurchaseItemType::Card || reward.type == PMPurchaseItemType::Avatar;
}

void AddInto(Shop::RewardBaseModel& into, const Shop::RewardBaseModel& from) {
  // A `Mod` is measured by its duration, anything else by its amount.
  if (into.type == PMPurchaseItemType::Mod) {
    into.duration += from.duration;
  } else {
    into.amount += from.amount;
  }
}

}  // namespace

void LadyBugRewardModel::Combine(const LadyBugRewardModel& other) {
  if (!isChest) {
    // Does not compare the two rewards: the caller must know that they are the same, as
    // `LadyBugRewardItems::Add` does.
    if (!rewards.empty() && !other.rewards.empty()) AddInto(rewards.front(), other.rewards.front());
    return;
  }
  // Newcomers wait here until the loop ends, so matches are sought only among the rewards held
  // before the call. A chest of A×100 that takes A×50 and two cards ends as A×150, card, card.
  Shop::RewardList unmatched;
  for (const Shop::RewardBaseModel& reward : other.rewards) {
    const auto same = IsWhole(reward) ? rewards.end() : std::ranges::find_if(rewards, [&](const auto& mine) {
      return Shop::RewardsHelper::SameRewards(mine, reward);
    });
    if (same == rewards.end()) {
      unmatched.push_back(reward);
    } else {
      AddInto(*same, reward);
    }
  }
  rewards.insert(rewards.end(), unmatched.begin(), unmatched.end());
}

bool LadyBugProgressBarModel::RollsOnAfter(const std::vector<LadyBugStepModel>& steps, std::size_t index,
                                           bool eventCompleted) {
  // Adding to `index` instead of subtracting from `size()` keeps an empty list from wrapping
  // around. With three steps and the event over, entry 1 rolls on only if entry 2 is completed;
  // entry 2 never does.
  if (index + 1 >= steps.size()) return false;
  return !eventCompleted || index + 2 != steps.size() || steps[index + 1].isCompleted;
}

// Goes through the same `Add` as a claim would, so the count matches its items. Completed steps of
// chest, A, chest, A make 2.
int LadyBugRewardItems::Count(const std::vector<LadyBugStepModel>& steps) {
  LadyBugRewardItems counted;
  for (const LadyBugStepModel& step : steps) {
    if (step.isCompleted) counted.Add(step.reward);
  }
  return static_cast<int>(counted.items.size());
}

LadyBugRewardItems::Placed LadyBugRewardItems::Add(const LadyBugRewardModel& reward) {
  const auto joins = [&](const LadyBugRewardModel& item) {
    if (item.isChest || reward.isChest) return item.isChest && reward.isChest;
    if (item.rewards.empty() || reward.rewards.empty() || IsWhole(reward.rewards.front())) return false;
    return Shop::RewardsHelper::SameRewards(item.rewards.front(), reward.rewards.front());
  };
  const auto same = std::ranges::find_if(items, joins);
  if (same == items.end()) {
    // The item is a copy, so later merges leave the step's own reward unchanged. An index is
    // returned because growth of the list can move its items.
    items.push_back(reward);
    return {.item = static_cast<int>(items.size()) - 1, .isNew = true};
  }
  same->Combine(reward);
  return {.item = static_cast<int>(same - items.begin()), .isNew = false};
}

std::string LadyBugStepModel::ToString() const {
  std::string names;
  for (const auto& item : reward.rewards) names += (names.empty() ? "" : ",") + item.ToString();
  return fmt::format("Rewards: {0}, StartPoint: {1}, EndPoint:{2}", names, startPoint, endPoint);
}

void LadyBugProgressBarModel::Update(const Wire::EventT& event, const Wire::ProgressBarEventConfigT* config) {
  if (!config) return;
  // The total and the current step stay as they were until `ApplyData` places them among the new
  // steps.
  _steps.clear();
  _eventId = event.event_id;
  _endDate = Player::SecondsAfter(_time->CountsFrom(), event.event_duration_seconds);
  _startDate = Player::SecondsAfter(_time->CountsFrom(), event.event_start_seconds);
  int start = 0;
  for (const auto& checkpoint : config->checkpoints) {
    if (!checkpoint) continue;
    // A sum past the counter's range stays at its end, so that the steps after it still follow it.
    using Limits = std::numeric_limits<int>;
    // The sum is formed in 64 bits, since an `int` would overflow before the clamp. Checkpoints of
    // 10, 20 and 30 points give the steps 0–10, 10–30 and 30–60, with the finish at 60.
    const auto end = static_cast<int>(
        std::clamp<int64_t>(int64_t{start} + checkpoint->points_required, Limits::min(), Limits::max()));
    LadyBugStepModel step{.startPoint = start, .endPoint = end, .step = static_cast<int>(_steps.size())};
    if (checkpoint->rewards) step.reward.rewards = Shop::RewardUnpackHelper::UnpackReward(checkpoint->rewards->rewards);
    step.reward.isChest = step.reward.rewards.size() > 1;
    start = step.endPoint;
    _steps.push_back(std::move(step));
  }
  _finishPoint = _steps.empty() ? 0 : _steps.back().endPoint;
}

void LadyBugProgressBarModel::ApplyData(const Wire::UserProgressBarEventStateT* state, int cachedProgress) {
  if (_steps.empty()) return;
  if (state) {
    _totalPoint = std::max(state->total_point, cachedProgress);
    FindCurrentStepAndPoint();
  } else {
    // A player without a state starts at 0; the cached total is not used.
    _currentStep = _currentStepPoint = _totalPoint = 0;
  }
  UpdateCurrentStep();
}

// A total of 10 lies in step 10–30 with 0 points, not in 0–10. At the finish point no step
// matches, and the step and its points keep their last values.
void LadyBugProgressBarModel::FindCurrentStepAndPoint() {
  for (const LadyBugStepModel& step : _steps) {
    if (step.startPoint <= _totalPoint && _totalPoint < step.endPoint) {
      _currentStep = step.step;
      _currentStepPoint = _totalPoint - step.startPoint;
      return;
    }
  }
}

void LadyBugProgressBarModel::IncreaseProgress(int amount) {
  _claimableSteps.clear();
  _totalPoint = std::min(_totalPoint + amount, _finishPoint);
  KelvoLogger::Info("[LadyBugProgressBarModel] increase progress: {0} {1}", amount, ToString());
  // Starts at the step from before the increase, so steps passed earlier are not listed again.
  // With ends at 10, 30 and 60, a total of 8 plus 25 gives 33: steps 0 and 1 are listed as
  // completed, step 2 as open, with 3 points in it.
  for (std::size_t i = _currentStep; i < _steps.size(); ++i) {
    LadyBugStepModel& step = _steps[i];
    if (step.startPoint > _totalPoint) break;
    step.isCompleted = _totalPoint >= step.endPoint;
    _claimableSteps.push_back(step);
  }
  FindCurrentStepAndPoint();
}

void LadyBugProgressBarModel::UpdateCurrentStep() {
  if (_currentStep >= 0 && _currentStep < std::ssize(_steps)) _currentStepModel = _steps[_currentStep];
}

// Dropping the step's copy makes `IsEventActive` false. The steps, the event's id and the dates
// stay, so `ApplyData` can bring the event back.
void LadyBugProgressBarModel::Clear() {
  _currentStepModel.reset();
  _currentStepPoint = _totalPoint = _currentStep = 0;
}

bool LadyBugProgressBarModel::IsEventExpired() const { return _endDate - _time->Now() <= ExpiryMargin; }

std::string LadyBugProgressBarModel::ToString() const {
  return fmt::format(
      "EventId: {0}, TotalPoint: {1}, CurrentStepPoint:{2}, CurrentStep:{3}, StartDate: {4}, EndDate: {5}, "
      "IsEventActive: {6}",
      _eventId, _totalPoint, _currentStepPoint, _currentStep, DateText(_startDate), DateText(_endDate),
      IsEventActive());
}

}  // namespace Kelvo::Lumora::LadyBug
