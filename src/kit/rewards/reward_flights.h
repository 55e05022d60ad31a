#pragma once

#include "kit/rewards/reward_animation_params.h"

namespace Kelvo::Lumora::MainScene {

inline constexpr float CardPackFlightDelay = 1;

// The flights of rewards that leave together, each from its own position, and otherwise like `shared`. A card pack
// waits and the rest hurry, so that they are home before it opens.
std::vector<RewardAnimationParams> PlanFlights(const Shop::RewardList& rewards, const std::vector<Vec2>& positions,
                                               float cardPackScale, const RewardAnimationParams& shared);

}  // namespace Kelvo::Lumora::MainScene
