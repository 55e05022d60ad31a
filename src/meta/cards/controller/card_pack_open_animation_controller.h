/*
 * Adds no state or timing of its own between the reward presenter and the animation.
 */
#pragma once

#include "meta/cards/controller/i_card_pack_open_animation_controller.h"

namespace Kelvo::Lumora::Cards {

// Forwards each pack to the main scene's opening.
class CardPackOpenAnimationController final : public Object, public ICardPackOpenAnimationController {
 public:
  Task<> Show(std::shared_ptr<Shop::CardPackRewardModel> model, CardPackAnimationData data,
              MainScene::HeaderState duringAnimationHeaderState) override {
    // Hands back the animation's own task, so whoever awaits it waits until the opening has ended.
    return _animation->Show(std::move(model), std::move(data), duringAnimationHeaderState);
  }
  void Disable() override { _animation->Disable(); }

 private:
  Inject<ICardPackAnimation> _animation{this};
};

}  // namespace Kelvo::Lumora::Cards
