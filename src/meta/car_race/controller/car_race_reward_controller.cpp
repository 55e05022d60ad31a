/*
 * Hands the collect of a won race on to the animation, which needs its particle flight from
 * InitializeView first; the rewards and the claim text are separate tasks, so that the caller can
 * run them side by side.
 */
#include "meta/car_race/controller/car_race_reward_controller.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::CarRace {

void CarRaceRewardController::InitializeView(CarRaceRewardAnimation::ParticleFlight flight) {
  _animation->Init(std::move(flight));
}

Task<> CarRaceRewardController::PlayRewardAnimation(RewardViews rewards, Shop::RewardList claimedRewards) {
  KelvoLogger::Info("[CarRace][CarRaceRewardController] PlayAnimation");
  co_await _animation->PlayAnimation(std::move(rewards), std::move(claimedRewards));
  KelvoLogger::Info("[CarRace][CarRaceRewardController] Animation finished");
}

Task<> CarRaceRewardController::ShowClaimTextAnimation() { return _animation->ShowClaim(); }

}  // namespace Kelvo::Lumora::CarRace
