#pragma once

#include <string>

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Ui {

// A short message that rises from a point of the screen and fades. Its template is "FloatingText".
class TextNotification final : public Component {
 public:
  // Each ends when the message has gone or is replaced. `Show` also dims the screen behind it.
  Task<> Show(std::string text, Vec2 worldPosition);
  Task<> ShowTextOnly(std::string text, Vec2 worldPosition);
  // From the height of its anchor.
  Task<> ShowTextOnly(std::string text);
  void KillAnimations(bool complete) { _sequence.Kill(complete); }

 private:
  Task<> Animate(std::string text, bool withBackground);

  Child<Text> _text{this, "Message"};
  Child<Image> _background{this, "Background"};
  Tween _sequence;
};

// Makes the letters of the text on its node bob in a travelling wave, which follows changes of the text.
//
// Attributes: wave-scale, wave-delay, wave-speed (text lengths a second).
class VertexWaveModifier final : public Component {
 public:
  // Starts the wave afresh.
  void Animate() { _time = 0; }

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnEnable() override { Animate(); }
  void OnLateUpdate() override;
  void OnDisable() override { Lift(0, 0); }
  void Lift(float phase, float scale);

  Inject<Terms> _terms{this};
  Child<Text> _label{this};
  float _curveScale = 4;
  float _initialDelay = 0;
  float _speed = 0.5f;
  float _time = 0;
};

// An old price or amount: the child "Text", struck through by the child "Line".
class RedLineTextView final : public Component {
 public:
  void SetText(std::string text);
  void SetTextColor(const Color& color) { _textView->SetColor(color); }

 private:
  Child<Node> _redLine{this, "Line"};
  Child<Text> _textView{this, "Text"};
};

}  // namespace Kelvo::Lumora::Ui
