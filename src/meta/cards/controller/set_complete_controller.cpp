/*
 * Hands a reward's flight to the claim controller and returns that task, so the caller waits for
 * the animation itself.
 */
#include "meta/cards/controller/set_complete_controller.h"

#include "kit/rewards/i_reward_claim_controller.h"

namespace Kelvo::Lumora::Cards {

Task<> SetCompleteController::GetRewardAnimationTask(MainScene::RewardAnimationParams params) {
  return _rewardClaimController->PlayParticleAnimation(std::move(params));
}

}  // namespace Kelvo::Lumora::Cards
