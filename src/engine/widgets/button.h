#pragma once

#include "engine/input/hit_area.h"

namespace Kelvo::Engine {

// A hit area that can refuse taps while it still shields what lies beneath. `SetEnabled(false)` lets taps through.
//
// Attributes: interactable, grey-when-off (its images lose their colour while it is not interactable).
class Button : public HitArea {
 public:
  bool IsInteractable() const final { return _isInteractable; }
  void SetInteractable(bool interactable);

  // As if the player had tapped it.
  void Click() { OnClick(); }

 protected:
  void Configure(const Attributes& attributes) override;
  void OnPress() override;
  void OnClick() override;

 private:
  bool _isInteractable = true;
  bool _isGreyWhenOff = false;
};

// A button that flips between on and off, and shows its child "On" or "Off" accordingly.
//
// Attribute: on.
class Toggle final : public Button {
 public:
  bool IsOn() const { return _isOn; }
  // Raises `Changed` if the value is new.
  void SetOn(bool on);
  void SetOnSilently(bool on);

  Event<bool> Changed;

 private:
  void Configure(const Attributes& attributes) override;
  void OnClick() override;

  Child<Node> _on{this, "On"};
  Child<Node> _off{this, "Off", Presence::Optional};
  bool _isOn = false;
};

}  // namespace Kelvo::Engine
