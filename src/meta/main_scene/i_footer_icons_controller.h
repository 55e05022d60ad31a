#pragma once

#include "engine/core.h"
#include "engine/motion/ease.h"

namespace Kelvo::Lumora::MainScene {

// The leaderboard and card collection buttons at the foot of the town.
class IFooterIconsController {
 public:
  virtual ~IFooterIconsController() = default;

  virtual Task<> Hide(float duration, Ease ease) = 0;
  // Offers the card collection only once the first tutorials are done.
  virtual Task<> Show(float duration, Ease ease) = 0;
  virtual void SetInteraction(bool isInteractable) = 0;
  virtual void HideCardCollectionButton() = 0;
  virtual void ShowCardCollectionButton() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
