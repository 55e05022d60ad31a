#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Tutorials {

// A dark overlay that swallows every tap. What a tutorial points at is lifted over it.
class TutorialCanvas final : public Component {
 public:
  static constexpr float DefaultDuration = 0.3f;

  // Blocks without darkening.
  void EnableOverlayAsBlocker();
  // Each ends with its fade, or when a later call takes over.
  Task<> ShowOverlay(float duration = DefaultDuration);
  Task<> HideOverlay(float duration = DefaultDuration);

 private:
  Child<Node> _overlay{this, "Overlay"};
  Tween _fade;
};

enum class InteractionBlockerTypes { BlockAll, BlockExceptTooltip };

// An unseen shield over the whole screen.
class InteractionBlocker final : public Component {
 public:
  void SetInteractionBlockerTo(InteractionBlockerTypes blockerType);
  void Disable() { SetActive(false); }
};

}  // namespace Kelvo::Lumora::Tutorials
