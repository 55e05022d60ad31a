#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core.h"
#include "kit/rewards/reward_animation_params.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Cards {

// How the opening of card packs is staged.
struct CardPackAnimationData {
  std::vector<std::shared_ptr<Shop::CardPackRewardModel>> packs;
  Vec2 startScreenPos{0, 0};
  float startRotation = 0;
  float startScale = 1;
  float overlayDelay = 0;
  bool shouldScaleIn = false;
  float delay = 0;
  bool inShop = false;
  bool showOverlay = true;
  std::function<void()> onDismissClicked{};
  std::function<void()> onStart{};
  std::function<void()> onClaim{};
};

class ICardRewardController {
 public:
  virtual ~ICardRewardController() = default;

  // Ends when the packs have been opened and the books that they complete have been shown.
  virtual Task<> ShowRewardAnimations(CardPackAnimationData data, MainScene::HeaderState duringAnimationState,
                                      MainScene::HeaderState postHeaderState) = 0;
  // For the testers' panel: the next `ShowRewardAnimations` presents these books and pays them, as if a pack had just
  // completed them.
  virtual void TestBookComplete(std::vector<SetCompleteModel> sets) = 0;
};

}  // namespace Kelvo::Lumora::Cards
