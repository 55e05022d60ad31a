#pragma once

#include <memory>

#include "meta/cards/i_card_reward_controller.h"

namespace Kelvo::Lumora::Cards {

// Opens one card pack in front of whatever is on the screen.
class ICardPackAnimation {
 public:
  virtual ~ICardPackAnimation() = default;

  // Ends once the player has dismissed the opened pack and the opening has cleared.
  virtual Task<> Show(std::shared_ptr<Shop::CardPackRewardModel> model, CardPackAnimationData data,
                      MainScene::HeaderState duringAnimationHeaderState) = 0;
  // Ends a running opening at once, as if the player had dismissed it.
  virtual void Disable() = 0;
};

// What the reward presenter plays packs through; it lives with the main scene.
class ICardPackOpenAnimationController {
 public:
  virtual ~ICardPackOpenAnimationController() = default;

  virtual Task<> Show(std::shared_ptr<Shop::CardPackRewardModel> model, CardPackAnimationData data,
                      MainScene::HeaderState duringAnimationHeaderState) = 0;
  virtual void Disable() = 0;
};

}  // namespace Kelvo::Lumora::Cards
