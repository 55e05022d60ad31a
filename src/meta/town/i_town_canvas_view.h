#pragma once

#include "engine/core.h"
#include "ui/particles/i_particle_target.h"

namespace Kelvo::Engine {
class Node;
}

namespace Kelvo::Lumora::Town {

class ITownCanvasButtonListener;

// The Play, Build and Back buttons over the town.
class ITownCanvasView {
 public:
  virtual ~ITownCanvasView() = default;

  virtual void Init(Weak<ITownCanvasButtonListener> listener) = 0;
  virtual Task<> ShowBottomContainer() = 0;
  virtual Task<> HideBottomContainer() = 0;
  virtual Task<> HideBottomContainerForGame() = 0;
  virtual void HideBackButtonForLevelOpen() = 0;
  virtual void HideBackButton() = 0;
  // Refreshes the buttons' texts.
  virtual void UpdateView() = 0;
  virtual void UpdateBuildButtonHammerCountIndicator() = 0;
  virtual void SetInteraction(bool isInteractable) = 0;
  virtual void WarmUpAnimations() = 0;
  virtual Ui::IBoosterParticleAnimationTarget& GetPlayButton() = 0;
  // Whether the build view is open; where the tutorial's hand points at the Build button.
  virtual bool IsInBuildMode() const = 0;
  virtual Vec2 GetBuildButtonTutorialScreenPos() const = 0;
  // The Build button, which the tutorial lights up.
  virtual Node& GetBuildButtonNode() = 0;
  // The hammer of a won level lands on it.
  virtual Ui::IParticleTarget& GetBuildButton() = 0;
};

}  // namespace Kelvo::Lumora::Town
