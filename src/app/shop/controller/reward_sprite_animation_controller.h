/*
 * Passes reward animations between three parts. Requests go from here to the player, at once or
 * through the queue, and the player's own requests come back through the delegate interface and go
 * on to the claim controller. The caller's `runInCurrentQueue` alone decides whether the queue is
 * used.
 */
#pragma once

#include "app/shop/i_reward_sprite_animation_controller.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "kit/rewards/i_reward_sprite_animation_player.h"

namespace Kelvo::Lumora::Shop {

class RewardSpriteAnimationController final : public Object,
                                              public IInitializable,
                                              public IRewardSpriteAnimationController,
                                              public MainScene::IRewardSpriteAnimationPlayerDelegate {
 public:
  // Until this has run, the player doesn't have this object as its delegate, so
  // `GetRewardAnimationTask` can't be reached through it.
  void Initialize() override { _player->SetDelegate(this); }
  Task<> AutoPlay(RewardList rewards, bool runInCurrentQueue, float delay, int layerSortingOrder, bool setToModelValues,
                  bool isTownContext) override;
  Task<> AutoPlayParticlesOnly(RewardList rewards, bool runInCurrentQueue, bool setToModelValues,
                               bool isTownContext) override;
  Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) override {
    return _claims->PlayParticleAnimation(std::move(params));
  }

 private:
  Task<> Play(bool runInCurrentQueue, std::function<Task<>()> animation);

  Inject<IQueueController> _queue{this};
  Inject<MainScene::IRewardSpriteAnimationPlayer> _player{this};
  Inject<MainScene::IRewardClaimController> _claims{this};
};

}  // namespace Kelvo::Lumora::Shop
