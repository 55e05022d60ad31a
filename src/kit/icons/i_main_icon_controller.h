#pragma once

#include <string>

#include "engine/core.h"
#include "engine/motion/ease.h"
#include "engine/runtime/cancellation.h"

namespace Kelvo::Lumora::MainScene {

class IconViewBase;

enum class IconSide { Left, Right };

// The two columns of event icons at the edges of the town.
class IMainIconController {
 public:
  virtual ~IMainIconController() = default;

  // Yields nothing if the template cannot be had or the token is cancelled meanwhile.
  virtual Task<Ref<IconViewBase>> InstantiateIconView(std::string assetKey, CancellationToken token) = 0;
  // These two take effect at the next `UpdateIcons`, which slides deactivated icons out and destroys them.
  virtual void ActivateIcon(IconViewBase& icon) = 0;
  virtual void DeactivateIcon(IconViewBase& icon) = 0;
  virtual void UpdateIcons() = 0;
  // Includes those that are about to leave.
  virtual int ActiveIconsOnSide(IconSide side) const = 0;

  virtual void SetInteraction(bool isInteractable) = 0;
  virtual Task<> UpdateAndShow(float duration, Ease ease) = 0;
  virtual Task<> Hide(float duration, Ease ease) = 0;
  virtual void WarmUpAnimations() = 0;

  // The columns make room for an event's progress bar over the footer.
  virtual void ProgressBarEventActivated() = 0;
  virtual void ProgressBarEventDeactivated() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
