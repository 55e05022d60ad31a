#pragma once

#include "engine/core.h"
#include "engine/motion/ease.h"

namespace Kelvo::Lumora::MainScene {

enum class FooterIconType { Leaderboard, CardCollection };

// The footer's two sliding panels, for the tutorials and reward animations that stage them.
class IFooterIconsView {
 public:
  virtual ~IFooterIconsView() = default;

  virtual Task<> Hide(float duration, Ease ease) = 0;
  virtual Task<> Show(float duration, Ease ease) = 0;
  virtual bool IsVisible() const = 0;
  // Slides only the card collection's side, and leaves `IsVisible` as it is.
  virtual Task<> TrySetLeftSideVisibility(bool isVisible, float duration, float delay) = 0;

  // Dims the leaderboard icon, and restores both.
  virtual void FadeOut() = 0;
  virtual void FadeIn() = 0;
  virtual void HideCardCollectionButton() = 0;
  virtual void ShowCardCollectionButton() = 0;

  virtual Vec2 GetIconPosition(FooterIconType type) const = 0;
  virtual void PlayHitAnimation(FooterIconType type) = 0;
  virtual void SetCustomCanvasOrder(FooterIconType type, int order) = 0;
  // The dot that says something new waits behind the button.
  virtual void SetNotificationStatus(FooterIconType type, bool isActive) = 0;
};

}  // namespace Kelvo::Lumora::MainScene
