#pragma once

#include "app/shop/chests/chest_reward.h"
#include "app/shop/chests/chest_skeleton.h"
#include "kit/rewards/reward_animation_params.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/popups/i_popup_canvas.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Shop {

// Flies one claimed reward to where it is counted.
class IChestAnimationDelegate {
 public:
  virtual ~IChestAnimationDelegate() = default;
  virtual Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) = 0;
};

// One opening: the chest flies in, its rewards spring out, and a touch anywhere sends them to their counters.
class ChestAnimation final : public Component {
 public:
  ChestSkeleton& Skeleton() const { return *_chestSkeleton; }
  // Without a delegate the rewards do not fly.
  void Init(Weak<IChestAnimationDelegate> delegate) { _delegate = std::move(delegate); }
  Task<> Play(ChestAnimationData data, int sortingOrder, bool setToModelValues);

 private:
  Task<> WaitForClaim();
  Task<> FlyRewards(const RewardList& rewards, bool setToModelValues);

  Inject<Ui::ISwipeManager> _swipes{this};
  Inject<Ui::IPopupCanvas> _popupCanvas{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Node> _chestPivot{this, "Pivot"};
  Child<Node> _target{this, "Target"};
  Child<ChestSkeleton> _chestSkeleton{this, "Skeleton"};
  Child<ChestReward> _chestReward{this, "Rewards"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "Claim"};
  Weak<IChestAnimationDelegate> _delegate;
};

}  // namespace Kelvo::Lumora::Shop
