#pragma once

#include "app/shop/chests/chest_animation_player.h"
#include "kit/rewards/i_reward_claim_controller.h"

namespace Kelvo::Lumora::Shop {

// The one way into chest openings, for every feature that pays out of a chest. It lends the player the reward flights
// of the main screen.
class ChestAnimationController final : public Object,
                                       public IChestAnimationController,
                                       public IChestAnimationDelegate,
                                       public IInitializable {
 public:
  void Initialize() override { _chestAnimationPlayer->SetDelegate(Weak<IChestAnimationDelegate>(this)); }
  Task<> Init(ChestAnimationData data) override { return _chestAnimationPlayer->Init(std::move(data)); }
  Task<> Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) override;
  Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) override {
    return _rewardClaimController->PlayParticleAnimation(std::move(params));
  }

 private:
  Inject<IChestAnimationPlayer> _chestAnimationPlayer{this};
  Inject<MainScene::IRewardClaimController> _rewardClaimController{this};
};

}  // namespace Kelvo::Lumora::Shop
