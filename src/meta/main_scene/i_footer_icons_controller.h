#pragma once

#include "engine/core.h"
#include "engine/motion/ease.h"
#include "meta/main_scene/i_footer_icons_view.h"

namespace Kelvo::Lumora::MainScene {

// The feature behind one of the footer's buttons. A feature binds its own in the main scene's scope
// (`scope.Bind<LeaderboardIconController, IFooterIconController>()`); a button that no feature has taken stays hidden.
class IFooterIconController {
 public:
  virtual ~IFooterIconController() = default;

  virtual FooterIconType IconType() const = 0;
  // A tap on the button while the footer is interactable.
  virtual void OnIconClicked() = 0;
  // The footer's taps switched off and on; a feature that must refuse taps from elsewhere too keeps it.
  virtual void SetInteraction(bool /*isInteractable*/) {}
};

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
