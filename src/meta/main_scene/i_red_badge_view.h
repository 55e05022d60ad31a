#pragma once

namespace Kelvo::Lumora::MainScene {

// The red count of new things that a screen puts on an item: the number up to 9, then "9+", hidden at 0, and
// shaking every few seconds when asked to.
class IRedBadgeView {
 public:
  virtual ~IRedBadgeView() = default;

  virtual void AutoSetVisibility(int count, bool startShakeAnimation) = 0;
  virtual void KillShakeTween() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
