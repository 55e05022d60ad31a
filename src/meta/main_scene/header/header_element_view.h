#pragma once

#include <cstdint>

#include "engine/view.h"
#include "meta/main_scene/grey_tint.h"
#include "ui/particles/hit_animation.h"
#include "ui/particles/i_particle_target.h"

namespace Kelvo::Lumora::MainScene {

// A counter or button of the header. Its own node keeps the place in the row, while the button "Parent" slides.
class HeaderElementView : public Component, public Ui::IParticleTarget {
 public:
  Node& Parent() const { return _button->GetNode(); }
  Event<>& Clicked() const { return _button->Clicked; }
  // Undoes a slide.
  void ResetPosition();
  // Lifts it above popups and their overlay.
  void SetOverride(bool useOverride);
  void Fade(bool fade, float duration, float color) { _tint.FadeTo(GetNode(), fade ? color : 1, duration); }
  // A button that would ignore a tap looks so.
  void SetInteractable(bool isInteractable) { _button->SetInteractable(isInteractable); }

  // Where the element rests, even while it or the header is sliding.
  Vec2 GetParticlePosition() const override;
  void OnParticleHit() override;
  void CompleteParticleHit() override;

 private:
  Child<Button> _button{this, "Parent"};
  Child<Node> _target{this, "Target", Presence::Optional};
  GreyTint _tint;
};

// The text of an amount, which changes at once or counts there.
//
// Attribute: abbreviate (amounts of a million and more).
class CountingText final : public Component {
 public:
  // The task ends with the counting, or when a newer value cuts it short.
  Task<> OnValueChanged(int64_t value, bool animate);

 private:
  void Configure(const Attributes& attributes) override { _abbreviates = attributes.GetBool("abbreviate"); }
  void Show(int64_t value);

  Child<Text> _text{this};
  Tween _count;
  int64_t _lastValue = -1;
  bool _abbreviates = false;
};

// The counter of coins, stars or hammers.
class GameHeaderConsumableView final : public HeaderElementView {
 public:
  Task<> OnValueChanged(int64_t value, bool animate) { return _amount->OnValueChanged(value, animate); }
  void SetPlusIcon(bool isEnabled);

 private:
  Child<CountingText> _amount{this, "Value"};
  Child<Node> _plusIcon{this, "Plus", Presence::Optional};
};

}  // namespace Kelvo::Lumora::MainScene
