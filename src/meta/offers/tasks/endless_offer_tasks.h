#pragma once

#include <memory>
#include <optional>

#include "foundation/tasks/base_task.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Offers {

class EndlessOfferClaims;
struct EndlessOfferModel;

// Claims the next cell of an endless offer when it is free. One is shared by every claim, which must not overlap:
// the popup takes no input while one runs.
class BuyFreeEndlessOfferTask final : public BaseTask<Shop::RewardList> {
 public:
  static constexpr float Timeout = 30;

  // The rewards granted for the offer's next cell. Empty when the claim failed, the server granted nothing or no
  // answer came within the time-out; an answer after it is granted on arrival. A chest that the cell reaches is kept
  // with the claim, so that a kill cannot lose it.
  Task<Shop::RewardList> Execute(std::shared_ptr<const EndlessOfferModel> offer, std::optional<int> reachedChest);
  Task<Shop::RewardList> Execute() override;

 private:
  Inject<EndlessOfferClaims> _claims{this};
  std::shared_ptr<const EndlessOfferModel> _offer;
  std::optional<int> _reachedChest;
  Shop::RewardList _rewards;
};

// Claims the chest of a checkpoint that the offer's count has reached. One is shared by every claim.
class EndlessOfferOpenChestTask final : public BaseTask<bool> {
 public:
  static constexpr float Timeout = 10;

  // Whether the chest, which the offer's count has reached, was paid within the time-out; its rewards are then in
  // `ChestRewardResult`. An answer after the time-out is granted on arrival.
  Task<bool> Execute(int chestIndex, std::shared_ptr<const EndlessOfferModel> offer);
  Task<bool> Execute() override;
  const Shop::RewardList& ChestRewardResult() const { return _chestRewardResult; }

 private:
  Inject<EndlessOfferClaims> _claims{this};
  int _chestIndex = 0;
  std::shared_ptr<const EndlessOfferModel> _offer;
  Shop::RewardList _chestRewardResult;
};

}  // namespace Kelvo::Lumora::Offers
