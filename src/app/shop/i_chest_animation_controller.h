#pragma once

#include <functional>
#include <optional>

#include "app/shop/model/chest.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Shop {

struct ChestAnimationData {
  ChestType type = ChestType::None;
  RewardList rewards{};
  // Where on the screen the chest starts its flight, and how large; it grows to 1.
  Vec2 spawnPos{0, 0};
  float initialScale = 1;
  // Moves the chest's landing point and the rewards up.
  float rewardVerticalOffset = 0;
  bool showOverlay = true;
  // As the chest takes off.
  std::function<void()> onStart{};
  // After the claiming touch, before the chest and the rewards leave.
  std::function<void()> onClaim{};
  std::optional<RemoteChestSettings> remoteChestSettings{};
  float overlayHideDelay = 0;
  // Puts the popup canvas's sorting order back at the end.
  bool decreaseSortingBeforeParticles = false;
  // For the caller's own use once the chest has gone; the opening leaves the header alone either way.
  bool ignoreResetHeaderBeforeExit = false;
  // Whether the claimed rewards fly to their counters.
  bool playParticles = true;
};

// Opens a chest over whatever is on the screen, one at a time. It never changes the player.
class IChestAnimationController {
 public:
  virtual ~IChestAnimationController() = default;

  // Loads the opening ahead of `Play`, which otherwise does so itself.
  virtual Task<> Init(ChestAnimationData data) = 0;
  // Ends when the rewards have been claimed and have landed. With `setToModelValues` the counters end on the player's
  // true amounts.
  virtual Task<> Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) = 0;
};

}  // namespace Kelvo::Lumora::Shop
