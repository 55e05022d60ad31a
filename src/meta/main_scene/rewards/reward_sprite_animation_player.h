#pragma once

#include <vector>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/i_reward_sprite_animation_player.h"

namespace Kelvo::Lumora::MainScene {

// Reward icons that pop in and out. It shows as many as its template has slots.
class RewardSpriteAnimation final : public Component {
 public:
  // Cuts an earlier play short. A card pack's icon stays for its opening, and goes shortly after the task has ended.
  Task<> Play(const Shop::RewardList& rewards, const std::vector<Vec2>& positions, float delay, int layerSortingOrder);

 private:
  Tween Animate(Shop::GenericRewardView& view, bool isCardPack);
  void Clear();

  Children<Shop::GenericRewardView> _rewardViews{this};
  Tween _sequence;
  Timer _clearing;
};

class RewardSpriteAnimationPlayer final : public Component, public IRewardSpriteAnimationPlayer {
 public:
  void SetDelegate(Weak<IRewardSpriteAnimationPlayerDelegate> delegate) override { _delegate = std::move(delegate); }
  Task<> AutoPlay(Shop::RewardList rewards, float delay, int layerSortingOrder, bool setToModelValues,
                  bool isTownContext) override;
  Task<> AutoPlayParticlesOnly(Shop::RewardList rewards, bool setToModelValues, bool isTownContext) override;

 private:
  Task<bool> PrepareAnimation();
  Task<> PlayParticleAnimations(Shop::RewardList rewards, float initialDelay, bool setToModelValues,
                                bool isTownContext);

  Ref<RewardSpriteAnimation> _animation;
  Weak<IRewardSpriteAnimationPlayerDelegate> _delegate;
};

}  // namespace Kelvo::Lumora::MainScene
