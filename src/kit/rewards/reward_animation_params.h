#pragma once

#include "engine/core.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::MainScene {

enum class HeaderState { Hide, Show, KeepPrevState };

// One reward's flight to the place where it is counted.
struct RewardAnimationParams {
  Shop::RewardBaseModel reward;
  Vec2 spawnPoint{0, 0};
  // Starts from the usual place for this kind of reward instead.
  bool useDefaultPosition = false;
  float speed = 1;
  // The counter ends on the player's true amount.
  bool setToModelValues = true;
  // Boosters land on the Play button rather than on the level's booster bar.
  bool isContextTown = true;

  // For card packs only.
  float initialScale = 0.378f;
  bool showOverlay = true;
  float delay = 0;
  bool inShop = false;
  HeaderState duringAnimationHeaderState = HeaderState::KeepPrevState;
  HeaderState postHeaderState = HeaderState::KeepPrevState;
};

}  // namespace Kelvo::Lumora::MainScene
