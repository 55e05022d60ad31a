/*
 * Declares the controller that chooses between a particle flight and a card pack opening for a
 * reward; it keeps no state of its own beyond two injected services.
 */
#pragma once

#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "kit/rewards/i_reward_claim_controller.h"

namespace Kelvo::Lumora {
namespace Cards {
class ICardRewardController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

// Knows how each kind of reward flies.
class RewardClaimController final : public Object, public IRewardClaimController {
 public:
  Task<> PlayParticleAnimation(RewardAnimationParams params) override;

 private:
  // Both builders give back an empty handle for a reward they have no flight for.
  Ui::ParticleTaskHandle FlightFromSpawnPoint(const RewardAnimationParams& params);
  Ui::ParticleTaskHandle FlightFromDefaultPosition(const RewardAnimationParams& params);
  Task<> OpenCardPack(const RewardAnimationParams& params);

  Inject<Game::IPebblemoorParticleSystem> _particles{this};
  Inject<Cards::ICardRewardController> _cardRewards{this};
};

}  // namespace Kelvo::Lumora::MainScene
