#pragma once

#include <cstdint>

#include "board/model/booster_type.h"
#include "ui/particles/particle_task_handle.h"

namespace Kelvo::Lumora::Game {

// The shape of a flight of stars.
struct CustomParticleParams {
  static CustomParticleParams Default(Vec2 spawnPos, float speed);

  float moveDuration = 0;
  float speed = 1;
  float spreadDuration = 0;
  Vec2 spawnPosition{0, 0};
  Vec2 shadowTarget{0, 0};
  float spawnRandomness = 0;
  float spawnDuration = 0;
  Vec2 initialScale{0, 0};
  float initialAlpha = 0;
};

// Flies rewards to the counter or button that holds them: `co_await _particles->CreateCoinParticles(50).Play();`.
//
// A flight never changes the player; it raises what the header shows as the particles land, and with
// `setToModelValues` ends by showing the player's real amount. `spawnPos` is a point of the screen, which is also a
// world position; `speed` divides every duration.
class IPebblemoorParticleSystem {
 public:
  using Handle = Ui::ParticleTaskHandle;

  virtual ~IPebblemoorParticleSystem() = default;

  virtual Handle CreateCoinParticles(int64_t amount, float speed = 1) = 0;
  virtual Handle CreateCoinParticles(int64_t amount, Vec2 spawnPos, float speed = 1, bool setToModelValues = true) = 0;
  virtual Handle CreateLifeParticles(int64_t amount, float speed = 1) = 0;
  virtual Handle CreateLifeParticles(int64_t amount, Vec2 spawnPos, float speed = 1, bool setToModelValues = true) = 0;
  // To the Play button in the town, or else to the booster's button; that scene must be loaded.
  virtual Handle CreateBoosterParticles(int amount, BoosterType type, bool isContextTown, float speed = 1) = 0;
  virtual Handle CreateBoosterParticles(int amount, Vec2 spawnPos, BoosterType type, bool isContextTown,
                                        float speed = 1) = 0;
  virtual Handle CreateInfiniteLifeParticle(float speed = 1) = 0;
  virtual Handle CreateInfiniteLifeParticle(Vec2 spawnPos, float speed = 1) = 0;
  virtual Handle CreateStarParticle(int64_t amount, Vec2 spawnPos, float speed = 1, bool setToModelValues = true) = 0;
  virtual Handle CreateStarParticle(int64_t amount, const CustomParticleParams& params,
                                    bool setToModelValues = true) = 0;
  virtual Handle CreateAvatarParticles(int bundleId) = 0;
  virtual Handle CreateAvatarParticles(int bundleId, Vec2 spawnPos) = 0;
};

}  // namespace Kelvo::Lumora::Game
