#pragma once

#include "engine/core.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"

namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}
namespace Kelvo::Lumora::Shop {
class IChestAnimationController;
}

namespace Kelvo::Lumora::LadyBug {

class LadyBugRewardAnimationView;

// Sequences the celebration of a claim's completed steps: each step's reward joins the claim's items on screen, and
// the last one waits for the tap that sends the rewards to the header and opens the chest. It grants nothing: the
// steps were the player's when the total that completed them was stored.
class LadyBugRewardAnimationController final : public Object {
 public:
  // Before each claim, with the claim's steps in order.
  void Prepare(Ref<LadyBugRewardAnimationView> view, const std::vector<LadyBugStepModel>& steps);
  // Shows completed step `step`, its reward flying from `from` (world space); after the claim's last completed step it
  // ends once the player has tapped and the rewards have landed.
  Task<> PlayClaimReward(LadyBugStepModel step, Vec2 from);
  void Dismiss();

 private:
  Task<> Release();

  Lazy<MainScene::IRewardClaimController> _rewardClaim{this};
  Lazy<Shop::IChestAnimationController> _chests{this};
  Ref<LadyBugRewardAnimationView> _view;
  LadyBugRewardItems _items;
  int _completedStepCount = 0;
  int _shownStepCount = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
