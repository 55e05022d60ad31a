#pragma once

#include "meta/cards/i_card_reward_controller.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Cards {

// Presents one completed book; it lives with the main scene.
class ISetCompleteController {
 public:
  virtual ~ISetCompleteController() = default;

  // Ends when the player has dismissed the book and its rewards have landed.
  virtual Task<> Show(SetCompleteModel model, MainScene::HeaderState postHeaderState, float overlayDelay) = 0;
  virtual void Disable() = 0;
};

}  // namespace Kelvo::Lumora::Cards
