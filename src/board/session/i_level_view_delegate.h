#pragma once

#include "app/player/unlocks/feature_unlock_model.h"

namespace Kelvo::Lumora::Game {

// What the level-complete screen tells the logic behind it.
class ILevelViewDelegate {
 public:
  virtual ~ILevelViewDelegate() = default;

  // Whether an ad will be tried. Its outcome then reaches the level view in a later frame.
  virtual bool OnWatchAdClicked() = 0;
  virtual void OnFeatureUnlockTutorialCompleted(Player::FeatureUnlockType type) = 0;
};

}  // namespace Kelvo::Lumora::Game
