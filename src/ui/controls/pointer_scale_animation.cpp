/*
 * Sets a node to its pressed scale at once, and on release tweens it to the overshoot scale before
 * putting the resting scale back. `_isPressed` ties the two halves together: a release starts the
 * spring only after a press that was accepted while the component was active.
 */
#include "ui/controls/pointer_scale_animation.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<PointerScaleAnimation> Registration;

constexpr float SpringSeconds = 0.05f;

}  // namespace

void PointerScaleAnimation::Configure(const Attributes& attributes) {
  _downRatio = attributes.GetFloat("down-ratio", _downRatio);
  _overshootRatio = attributes.GetFloat("overshoot-ratio", _overshootRatio);
  _useSizeForScaleRatio = attributes.GetBool("even-shrink");
  _initialScale = Target().Scale();
}

void PointerScaleAnimation::OnAwake() {
  _area->Pressed.Subscribe(this, &PointerScaleAnimation::OnPressed);
  _area->Released.Subscribe(this, [this] {
    if (std::exchange(_isPressed, false)) ResetAnimation();
  });
}

void PointerScaleAnimation::OnDisable() {
  _spring.Complete();
  // Clearing the flag here keeps a later release from starting a spring.
  if (std::exchange(_isPressed, false)) Target().SetScale(_initialScale);
}

void PointerScaleAnimation::OnPressed() {
  if (!IsActiveAndEnabled()) return;
  _isPressed = true;
  _spring.Kill();
  Target().SetScale(GetScaleForSize(_downRatio));
}

void PointerScaleAnimation::ResetAnimation() {
  _spring.Kill();
  _spring = Tweens::Scale(Target(), GetScaleForSize(_overshootRatio), SpringSeconds).OnComplete([this] {
    Target().SetScale(_initialScale);
  });
}

Vec2 PointerScaleAnimation::GetScaleForSize(float ratio) const {
  const Vec2 size = GetNode().Size();
  if (!_useSizeForScaleRatio || size.x <= 0 || size.y <= 0) return _initialScale * ratio;
  // Dividing by the size makes both sides change by the same length: at 200 by 100 and ratio 0.95
  // the scale is 0.95 by 0.9, which takes 10 off either side.
  return 1.f + (ratio - 1) * std::max(size.x, size.y) / size;
}

}  // namespace Kelvo::Lumora::Ui
