#pragma once

#include <memory>
#include <vector>

#include "app/shop/i_chest_animation_controller.h"
#include "engine/view.h"
#include "engine/widgets/recycling_list.h"
#include "kit/rewards/reward_animation_params.h"
#include "meta/journey/model/journey_road_model.h"

namespace Kelvo::Lumora::Journey {

class GenericRewardSummaryView;
class JourneyRewardItem;

// Gives what a claim on the road pays; the road only decides how the claim looks.
class IJourneyRewardClaimViewDelegate {
 public:
  virtual ~IJourneyRewardClaimViewDelegate() = default;

  // Plays a step's chest and gives all it holds. Ends once it is given and saved. A collect-all reports its claims
  // once at its end.
  virtual Task<> OnRewardClaimPlayChest(std::shared_ptr<JourneyStepRewardModel> reward, Shop::ChestAnimationData data,
                                        bool isCollectAll) = 0;
  virtual Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) = 0;
  // Gives a step's first reward. Ends once it is given and saved.
  virtual Task<> OnRewardClaimRewardCollected(std::shared_ptr<JourneyStepRewardModel> reward, bool isCollectAll) = 0;
  // A skipped collect-all: one card pack, given and counted as claimed on its own.
  virtual Task<> OnCardPackClaimAfterSkip(std::shared_ptr<JourneyStepRewardModel> reward) = 0;
  // The rest of what the skip found, given at once.
  virtual Task<> OnRewardClaimSkipComplete(std::vector<std::shared_ptr<JourneyStepRewardModel>> skipped) = 0;
};

// How the road's claims look: a chest opens, a card pack flies from its step, anything else pops on its step and
// flies to its counter. A long collect-all offers to skip: what is left is then gathered at once and shown in one
// summary. It gives nothing itself.
class JourneyRewardClaimHelperView final : public Component {
 public:
  // The least number of waiting rewards for which a collect-all offers to skip.
  static constexpr int MinSkipRange = 10;

  void SetDelegate(Weak<IJourneyRewardClaimViewDelegate> delegate) { _delegate = std::move(delegate); }

  Task<> PlayCollectAnimation(Ref<JourneyRewardItem> item, bool isCollectAll);
  // Whether the skip is offered: then it shows.
  Task<bool> TryShowTapToSkipView(int claimCount);
  Task<> HideTapToSkipView();
  // Once tapped, every later collect-all of this opening skips too.
  bool IsSkipClicked() const { return _isSkipClicked; }
  // Gathers every claimable reward from `skipStartIndex` on, gives it through the delegate and answers the ids that
  // were given. The road then rests on `scrollIndexAfterSkip`.
  Task<std::vector<int>> TryToSkip(int skipStartIndex, JourneyCells dataList, Ref<RecyclingList> road,
                                   int scrollIndexAfterSkip);

 private:
  void OnAwake() override;
  void OnSkipClicked();
  Shop::ChestAnimationData PlayChestOpenAnim(const JourneyStepRewardModel& reward, Vec2 position) const;
  Task<> CreateParticleTask(Shop::RewardBaseModel reward, Vec2 position);

  Child<Button> _skip{this, "Skip"};
  Child<GenericRewardSummaryView> _summary{this, "Summary"};
  Weak<IJourneyRewardClaimViewDelegate> _delegate;
  bool _isSkipClicked = false;
};

}  // namespace Kelvo::Lumora::Journey
