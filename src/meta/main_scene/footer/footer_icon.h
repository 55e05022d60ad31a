#pragma once

#include "engine/view.h"
#include "meta/main_scene/grey_tint.h"
#include "ui/particles/hit_animation.h"

namespace Kelvo::Lumora::MainScene {

// One button of the footer. `FooterIconsController` hands its taps to the feature that has taken it.
class FooterIcon final : public Component {
 public:
  void SetInteraction(bool isInteractable) { _isInteractable = isInteractable; }
  void SetNotificationStatus(bool isActive) { _notifDot->SetActive(isActive); }
  void FadeOut(float duration, float color) { _tint.FadeTo(GetNode(), color, duration); }
  void FadeIn(float duration) { FadeOut(duration, 1); }
  void PlayHitAnimation() { _hitAnimation->TryPlayAnim(); }

  // Only while it is interactable.
  Event<> Clicked;

 private:
  void OnAwake() override {
    _button->Clicked.Subscribe(this, [this] {
      if (_isInteractable) Clicked.Raise();
    });
  }

  Child<Button> _button{this, "Button"};
  Child<Node> _notifDot{this, "Dot"};
  Child<Ui::HitAnimation> _hitAnimation{this};
  GreyTint _tint;
  bool _isInteractable = true;
};

}  // namespace Kelvo::Lumora::MainScene
