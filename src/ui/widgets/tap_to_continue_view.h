#pragma once

#include <functional>

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// The prompt under a reward or a result. It hears no taps itself. Its template is "TapToContinue".
//
// Attribute: distance (how far it rises).
class TapToContinueView final : public Component {
 public:
  void SetText(std::string text) { _text->SetText(std::move(text)); }
  // Each ends with its move, or when the other cuts it short; `callback` runs only in the first case.
  Task<> Show(float delay = 0, std::function<void()> callback = {});
  Task<> Hide(float delay = 0, std::function<void()> callback = {});

 private:
  void Configure(const Attributes& attributes) override { _distance = attributes.GetFloat("distance", _distance); }

  Child<Node> _holder{this, "Holder"};
  Child<Text> _text{this, "Prompt"};
  float _distance = 60;
  Tween _fade;
  Tween _move;
};

}  // namespace Kelvo::Lumora::Ui
