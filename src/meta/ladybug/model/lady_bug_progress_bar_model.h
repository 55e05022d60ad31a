#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::LadyBug {

// What one step of the bar pays: a single reward, or a chest of several.
struct LadyBugRewardModel {
  // Adds another step's rewards into these, as the claim shows them together. In a chest each reward joins the first
  // of its kind; card packs and avatar bundles are whole things of their own and are appended, never merged. A single
  // reward takes the other's first reward into its own.
  void Combine(const LadyBugRewardModel& other);

  Shop::RewardList rewards;
  bool isChest = false;
};

// A step holds the totals from `startPoint` up to, not including, `endPoint`.
struct LadyBugStepModel {
  std::string ToString() const;

  LadyBugRewardModel reward;
  int startPoint = 0;
  int endPoint = 0;
  int step = 0;
  bool isCompleted = false;
};

// The claim's display items: the rewards of the completed steps, each step joining the first item of its kind. The
// chests make one item; card packs and avatar bundles stand alone; any other reward joins the item of the same reward.
struct LadyBugRewardItems {
  struct Placed {
    int item = 0;
    bool isNew = false;
  };

  // How many items the completed ones of `steps` make.
  static int Count(const std::vector<LadyBugStepModel>& steps);
  Placed Add(const LadyBugRewardModel& reward);

  std::vector<LadyBugRewardModel> items;
};

// The ladybug progress bar: the event, its steps built from the server's checkpoints, and the player's total.
class LadyBugProgressBarModel final : public Object {
 public:
  // The event counts as over this long before its end.
  static constexpr std::chrono::seconds ExpiryMargin{3};

  // A fetched event record; without a configuration nothing changes.
  void Update(const Wire::EventT& event, const Wire::ProgressBarEventConfigT* config);
  // The player's state from the server, with the total kept on the device: the higher counts.
  void ApplyData(const Wire::UserProgressBarEventStateT* state, int cachedProgress);
  // Adds caught bugs, one point each, and lists in `ClaimableSteps` the steps that they reached.
  void IncreaseProgress(int amount);
  void UpdateCurrentStep();
  void Clear();

  bool IsEventExpired() const;
  bool IsEventActive() const { return !IsEventExpired() && _currentStepModel.has_value(); }
  bool HasCompletedAllSteps() const { return _totalPoint >= _finishPoint; }

  std::int64_t EventId() const { return _eventId; }
  DateTime EndDate() const { return _endDate; }
  int TotalPoint() const { return _totalPoint; }
  int CurrentStep() const { return _currentStep; }
  int CurrentStepPoint() const { return _currentStepPoint; }
  const std::optional<LadyBugStepModel>& CurrentStepModel() const { return _currentStepModel; }
  // Every step reached by the last increase, in step order: the completed ones, then the one the total lies in.
  const std::vector<LadyBugStepModel>& ClaimableSteps() const { return _claimableSteps; }
  const std::vector<LadyBugStepModel>& Steps() const { return _steps; }
  // Whether a claim of `steps` moves the bar on from entry `index` to the next. After the event's end it stops before a
  // last entry that is not completed, which can no longer fill; a completed one is still claimed.
  static bool RollsOnAfter(const std::vector<LadyBugStepModel>& steps, std::size_t index, bool eventCompleted);

  std::string ToString() const;

 private:
  void FindCurrentStepAndPoint();

  Inject<Player::TimeModel> _time{this};
  std::int64_t _eventId = 0;
  DateTime _startDate{};
  DateTime _endDate{};
  int _totalPoint = 0;
  int _currentStep = 0;
  int _currentStepPoint = 0;
  int _finishPoint = 0;
  std::optional<LadyBugStepModel> _currentStepModel;
  std::vector<LadyBugStepModel> _claimableSteps;
  std::vector<LadyBugStepModel> _steps;
};

}  // namespace Kelvo::Lumora::LadyBug
