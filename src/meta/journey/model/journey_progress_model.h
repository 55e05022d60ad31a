#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Services {
struct PurchaseItem;
}
namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
}

namespace Kelvo::Lumora::Journey {

struct JourneyUserStateModel;

// The reward id of the gold chest after the last step.
inline constexpr int GoldChestId = -1;

// One reward of a step, on the free or the gold track, or the gold chest's. Shared by the step and the road's cells.
struct JourneyStepRewardModel {
  JourneyStepRewardModel(const Wire::JourneyRoadStepRewardT& reward, bool isGold, bool isCollected);

  const Shop::RewardBaseModel* GetDefaultReward() const { return rewards.empty() ? nullptr : &rewards.front(); }
  bool HasChest() const { return chest.has_value(); }
  bool IsEmpty() const { return !chest && rewards.empty(); }
  // A card pack that is not in a chest: it opens on its own.
  bool IsCardPack() const {
    return !chest && !rewards.empty() && rewards.front().type == Shop::PMPurchaseItemType::Card;
  }
  // New items replace the old only when the server sent some.
  void UpdateRewards(const Wire::JourneyRoadStepRewardT& reward, bool collected);
  void MarkAsCollected() { isCollected = true; }
  // What the road shows: collected, or passed over by a skipped collect-all that is giving it now.
  bool ShowsCollected() const { return isCollected || isSkipped; }
  std::string ToString() const;

  int rewardId = 0;
  bool isCollected = false;
  // Only on the screen: the claim itself marks it collected once it has been given.
  bool isSkipped = false;
  bool isGoldReward = false;
  Shop::RewardList rewards;
  // Only when the server names a chest skin; it holds the same items.
  std::optional<Shop::RemoteChestModel> chest;
};

struct JourneyStepModel {
  std::string ToString() const;

  int stepIndex = 0;
  // What completes the step while it is the current one.
  int points = 0;
  std::shared_ptr<JourneyStepRewardModel> freeRewardModel;
  std::shared_ptr<JourneyStepRewardModel> passRewardModel;
};

// One stretch that the progress bar fills next.
struct JourneyProgressBarData {
  bool IsFinished() const { return targetPoints == finishPoints && !lastStep; }

  int targetPoints = 0;
  int finishPoints = 0;
  int step = 0;
  bool newStep = false;
  bool lastStep = false;
};

// The road's steps, and what the progress bar shows: where it rests, and the stretches it fills until it catches up
// with the player's step.
class JourneyProgressModel {
 public:
  // Builds the steps the first time a position is seen; later only their rewards and collected flags change.
  void Update(const JourneyUserStateModel& user, const std::vector<std::unique_ptr<Wire::JourneyRoadStepT>>& steps);
  // The bar has shown its stretches and rests at the player's step.
  void Update(int currentStep, int currentProgress);
  void UpdateProgress(int currentStep, int currentProgress, bool finished);
  // 0 for a step that the road does not have.
  int GetStepFinishPoints(int step) const;
  const JourneyStepModel* GetStep(int step) const;
  const JourneyStepRewardModel* Reward(int rewardId) const;
  // Forgets the road, for a new season.
  void ClearSteps();
  void Reset();
  std::string ToString() const;

  int step = 1;
  int points = 0;
  int finishPoints = 0;
  std::vector<JourneyStepModel> steps;
  std::map<int, std::shared_ptr<JourneyStepRewardModel>> rewardsById;
  std::vector<JourneyProgressBarData> updatedStepsData;

 private:
  void Rest(int currentStep, int currentProgress);
  std::vector<const JourneyStepModel*> FindPassedSteps(int currentStep) const;

  bool _finished = false;
};

// The chest after the last step: it pays coins to a pass holder for every so many points gathered there.
struct JourneyGoldChestModel {
  void UpdateEventState(const Wire::JourneyEventConfigT& config);
  void UpdateCurrentPoints(int points, bool isEligible);
  void IncreaseCurrentPoints() { ++currentPoints; }
  int GetCollectableCoinCount() const;
  void Reset();
  std::string ToString() const;

  bool eligible = false;
  int starMultiplier = 0;
  std::int64_t multiplier = 1;
  int currentPoints = 0;
};

// What the journey's icon shows.
struct JourneyIconModel {
  void Update(int progress, int target, bool isFinished, int claimableCount);
  void UpdateProgress(int progress, int target, bool isFinished);

  int currentProgress = 0;
  int currentProgressTarget = 0;
  int claimableRewardCount = 0;
};

// The passes on sale: the ultimate pass first, the gold pass second.
struct JourneyPurchaseModel {
  // One item of the shop's catalogue for each id of `skuList`, with the store's product where it has one (`products`
  // holds one entry for each id, null where the store lists none).
  void SetStoreProducts(const std::vector<const Services::PurchaseItem*>& products);

  int ultimatePassStepCount = 0;
  int maxStepCount = 0;
  std::vector<std::string> skuList;
  std::vector<std::shared_ptr<Shop::PMPurchaseItem>> journeyProductList;
};

}  // namespace Kelvo::Lumora::Journey
