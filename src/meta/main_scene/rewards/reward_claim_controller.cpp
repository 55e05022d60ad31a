/*
 * Turns a reward into its animation on screen. PlayParticleAnimation sends cards to the card
 * reward controller and other kinds to one of two switches over the reward type, then plays the
 * handle it gets back. One switch starts the flight at the caller's spawn point, the other at a
 * default place.
 */
#include "meta/main_scene/rewards/reward_claim_controller.h"

#include "meta/cards/i_card_reward_controller.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using Kind = Shop::PMPurchaseItemType;

constexpr Vec2 ScreenCentre{0, 0};
constexpr float PackOverlayDelay = 0.3f;

}  // namespace

Task<> RewardClaimController::PlayParticleAnimation(RewardAnimationParams params) {
  if (params.reward.type == Kind::Card) return OpenCardPack(params);
  // Both builders may return a default-constructed handle, and Play is called on it all the same.
  return (params.useDefaultPosition ? FlightFromDefaultPosition(params) : FlightFromSpawnPoint(params)).Play();
}

Ui::ParticleTaskHandle RewardClaimController::FlightFromSpawnPoint(const RewardAnimationParams& params) {
  const Shop::RewardBaseModel& reward = params.reward;
  switch (reward.type) {
    case Kind::Coin:
      return _particles->CreateCoinParticles(reward.amount, params.spawnPoint, params.speed, params.setToModelValues);
    case Kind::Life:
      return _particles->CreateLifeParticles(reward.amount, params.spawnPoint, params.speed, params.setToModelValues);
    case Kind::Star:
      return _particles->CreateStarParticle(reward.amount, params.spawnPoint, params.speed, params.setToModelValues);
    case Kind::Booster:
      if (reward.boosterType == BoosterType::None) return {};
      return _particles->CreateBoosterParticles(static_cast<int>(reward.amount), params.spawnPoint, reward.boosterType,
                                                params.isContextTown, params.speed);
    // The amount is not passed on, so a Mod reward has the same flight whatever its amount.
    case Kind::Mod:
      return _particles->CreateInfiniteLifeParticle(params.spawnPoint, params.speed);
    default:
      return {};
  }
}

// Only the star is given a point here, ScreenCentre. Coins, boosters and Mod use overloads without
// one, and those for coins and Mod do not take params.speed either.
Ui::ParticleTaskHandle RewardClaimController::FlightFromDefaultPosition(const RewardAnimationParams& params) {
  const Shop::RewardBaseModel& reward = params.reward;
  switch (reward.type) {
    case Kind::Coin:
      return _particles->CreateCoinParticles(reward.amount);
    case Kind::Star:
      return _particles->CreateStarParticle(reward.amount, ScreenCentre, params.speed, params.setToModelValues);
    case Kind::Booster:
      if (reward.boosterType == BoosterType::None) return {};
      return _particles->CreateBoosterParticles(static_cast<int>(reward.amount), reward.boosterType,
                                                params.isContextTown, params.speed);
    case Kind::Mod:
      return _particles->CreateInfiniteLifeParticle();
    default:
      return {};
  }
}

// A plain function, not a coroutine: params refers to the argument of PlayParticleAnimation, which
// is gone once that has returned the task, so it must not be read after a suspension.
Task<> RewardClaimController::OpenCardPack(const RewardAnimationParams& params) {
  const auto& pack = params.reward.cardPack;
  // A missing or empty pack gives an empty task, and the card controller is not called.
  if (!pack || pack->cards.empty()) return {};
  return _cardRewards->ShowRewardAnimations(
      {.packs = {pack},
       .startScreenPos = params.useDefaultPosition ? ScreenCentre : params.spawnPoint,
       .startScale = params.initialScale,
       .overlayDelay = PackOverlayDelay,
       .delay = params.delay,
       .inShop = params.inShop,
       .showOverlay = params.showOverlay},
      params.duringAnimationHeaderState, params.postHeaderState);
}

}  // namespace Kelvo::Lumora::MainScene
