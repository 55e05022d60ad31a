/*
 * Gates a hit area's presses and clicks behind a flag, and builds a two-state switch on that gate.
 */
#include "engine/widgets/button.h"

#include "engine/graphics/image.h"

namespace Kelvo::Engine {

void Button::Configure(const Attributes& attributes) {
  HitArea::Configure(attributes);
  // Read before the call below, which consults it to decide whether to grey the images.
  _isGreyWhenOff = attributes.GetBool("grey-when-off");
  SetInteractable(attributes.GetBool("interactable", true));
}

void Button::SetInteractable(bool interactable) {
  if (std::exchange(_isInteractable, interactable) == interactable || !_isGreyWhenOff) return;
  for (const Ref<Image>& image : GetNode().FindAll<Image>(true)) image->SetGreyscale(!interactable);
}

void Button::OnPress() {
  if (_isInteractable) HitArea::OnPress();
}

void Button::OnClick() {
  if (_isInteractable) HitArea::OnClick();
}

void Toggle::Configure(const Attributes& attributes) {
  Button::Configure(attributes);
  // Sets the children even when the value equals the default, which `SetOn` would skip, and raises
  // no `Changed`.
  SetOnSilently(attributes.GetBool("on"));
}

void Toggle::SetOn(bool on) {
  if (on == _isOn) return;
  SetOnSilently(on);
  Changed.Raise(on);
}

void Toggle::SetOnSilently(bool on) {
  _isOn = on;
  _on->SetActive(on);
  if (_off) _off->SetActive(!on);
}

void Toggle::OnClick() {
  // Flips first, so `Changed` is raised before the click is passed on.
  if (IsInteractable()) SetOn(!_isOn);
  Button::OnClick();
}

}  // namespace Kelvo::Engine
