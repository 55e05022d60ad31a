#pragma once

#include <string>

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// The kit's button: its children "Background" and "Label" can be changed from code. Listen to `Clicked`.
class KelvoButton final : public Button {
 public:
  void SetButtonSprite(std::string_view sprite) { _buttonImage->SetSprite(sprite); }
  // Without a label these do nothing.
  void SetText(std::string text);
  void SetTextStyle(std::string_view style);
  void ShowText() { SetTextShown(true); }
  void HideText() { SetTextShown(false); }

 private:
  void SetTextShown(bool shown);

  Child<Image> _buttonImage{this, "Background"};
  Child<Text> _buttonText{this, "Label", Presence::Optional};
};

// Blinks the child "Glow" twice every few seconds.
//
// Attribute: glow (starts by itself).
class KelvoButtonGlow final : public Component {
 public:
  void SetShineState(bool show);

 private:
  void Configure(const Attributes& attributes) override { _playOnInit = attributes.GetBool("glow"); }
  void OnStart() override { SetShineState(_playOnInit); }
  void OnDisable() override { _sequence.Kill(); }

  Child<Image> _glowImage{this, "Glow"};
  bool _playOnInit = false;
  Tween _sequence;
};

}  // namespace Kelvo::Lumora::Ui
