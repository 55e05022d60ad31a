#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// A button that swaps the sprite of the image on its own node.
//
// Attributes: pressed-sprite, hover-sprite.
class SpriteButton final : public Button {
 public:
  // Fades the button with all that is on it.
  Tween Fade(float endValue, float duration);

  // Every frame while the pointer is over the button.
  Event<> Hovered;

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnLateUpdate() override;
  bool IsStill() const override { return !_isHovering; }
  void OnDisable() override { _isHovering = false; }
  void SetPressed(bool pressed);

  Child<Image> _image{this};
  Sprite _normalSprite;
  Sprite _pressedSprite;
  Sprite _hoverSprite;
  bool _isHovering = false;
  bool _isPressed = false;
};

}  // namespace Kelvo::Lumora::Ui
