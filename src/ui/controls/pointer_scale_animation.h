#pragma once

#include "engine/input/hit_area.h"
#include "engine/motion/tween.h"

namespace Kelvo::Lumora::Ui {

// Shrinks a button while it is pressed and lets it spring back. It scales the child "Face", or else the button's own
// node; a button that is not interactable does not move.
//
// Attributes: down-ratio, overshoot-ratio, even-shrink (both sides lose the same number of pixels).
class PointerScaleAnimation final : public Component {
 public:
  void ResetAnimation();

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnDisable() override;
  void OnPressed();
  Vec2 GetScaleForSize(float ratio) const;
  Node& Target() const { return _face ? *_face : GetNode(); }

  Child<HitArea> _area{this};
  Child<Node> _face{this, "Face", Presence::Optional};
  float _downRatio = 0.95f;
  float _overshootRatio = 1.05f;
  bool _useSizeForScaleRatio = false;
  bool _isPressed = false;
  Vec2 _initialScale{1, 1};
  Tween _spring;
};

}  // namespace Kelvo::Lumora::Ui
