/*
 * Picks a button's sprite from its pointer state: events set the flags, a press or release swaps
 * the sprite at once, and the late update puts on the hover sprite.
 */
#include "ui/controls/sprite_button.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<SpriteButton> Registration;

}  // namespace

void SpriteButton::Configure(const Attributes& attributes) {
  Button::Configure(attributes);
  _pressedSprite = attributes.GetSprite("pressed-sprite");
  _hoverSprite = attributes.GetSprite("hover-sprite");
}

void SpriteButton::OnAwake() {
  // Read before any swap, as this is the sprite that a release restores.
  _normalSprite = _image->GetSprite();
  Pressed.Subscribe(this, [this] { SetPressed(true); });
  Released.Subscribe(this, [this] { SetPressed(false); });
  Entered.Subscribe(this, [this] { _isHovering = true; });
  Exited.Subscribe(this, [this] { _isHovering = false; });
}

void SpriteButton::SetPressed(bool pressed) {
  // A release ends the hover too, so the late update leaves the normal sprite alone until the
  // pointer enters again.
  _isPressed = _isHovering = pressed;
  _image->SetSprite(pressed && _pressedSprite ? _pressedSprite : _normalSprite);
}

void SpriteButton::OnLateUpdate() {
  if (_isHovering) Hovered.Raise();
  if (_isHovering && !_isPressed && _hoverSprite) _image->SetSprite(_hoverSprite);
}

Tween SpriteButton::Fade(float endValue, float duration) { return Tweens::Fade(GetNode(), endValue, duration); }

}  // namespace Kelvo::Lumora::Ui
