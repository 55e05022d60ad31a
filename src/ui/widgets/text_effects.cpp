/*
 * Moves and fades short messages, lifts letters in a wave and fits a strike-through line to its
 * text. A message is one tween sequence, which the next message replaces and which hides the node
 * at its end. The wave keeps no state but a clock, from which each late update works out the lift
 * of the glyphs once the delay is over.
 */
#include "ui/widgets/text_effects.h"

#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<TextNotification, VertexWaveModifier, RedLineTextView> Registration;

constexpr float MoveOffset = 60;
constexpr float MoveDistance = 200;
constexpr float MoveDuration = 1.2f;
constexpr float FadeDelay = 1.1f;
constexpr float FadeDuration = 0.4f;
constexpr float BackgroundFadeInDuration = 0.2f;
constexpr float BackgroundFadeAmount = 0.5f;

// Two equal humps that begin and end at 0, so the loop has no seam. At the default speed of 0.5 a
// letter is at its highest once a second.
const Curve Wave{{0, 0},
                 {0.25f, 2, Ease::InOutSine},
                 {0.5f, 0, Ease::InOutSine},
                 {0.75f, 2, Ease::InOutSine},
                 {1, 0, Ease::InOutSine}};

}  // namespace

Task<> TextNotification::Show(std::string text, Vec2 worldPosition) {
  GetNode().SetWorldPosition(worldPosition);
  return Animate(std::move(text), true);
}

Task<> TextNotification::ShowTextOnly(std::string text, Vec2 worldPosition) {
  GetNode().SetWorldPosition(worldPosition);
  return Animate(std::move(text), false);
}

Task<> TextNotification::ShowTextOnly(std::string text) {
  // An earlier message leaves the node raised, so the height is reset while x is kept.
  GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, 0});
  return Animate(std::move(text), false);
}

Task<> TextNotification::Animate(std::string text, bool withBackground) {
  _sequence.Kill();
  _text->SetText(std::move(text));
  _background->SetActive(withBackground);
  SetActive(true);

  // A message from a point near the edge moves in until all of it shows.
  Node& node = GetNode();
  // On a screen 1080 wide, a text of 600 at scale 1 may stand up to 240 - 30 = 210 from the
  // middle. The floor of 0 keeps the clamp's bounds in order and centres a text that is too wide.
  const float room = std::max(0.f, (ScreenWidth - _text->PreferredSize().x * node.WorldScale().x) / 2 - MoveOffset / 2);
  node.SetWorldPosition({std::clamp(node.WorldPosition().x, -room, room), node.WorldPosition().y});

  const float y = node.AnchoredPosition().y;
  // The move goes from y + 60 to y + 200 in 1.2 s and the fade runs from 1.1 s to 1.5 s, so the
  // node is hidden at 1.5 s.
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::AnchoredMoveY(node, y + MoveDistance, MoveDuration).From(y + MoveOffset))
                  .Insert(FadeDelay, Tweens::Fade(_text, 0, FadeDuration).From(1.f))
                  .OnComplete([this] { SetActive(false); });
  if (withBackground) {
    _sequence.Insert(0, Tweens::Fade(_background, BackgroundFadeAmount, BackgroundFadeInDuration).From(0.f))
        .Insert(FadeDelay, Tweens::Fade(_background, 0, FadeDuration));
  }
  return _sequence;
}

void VertexWaveModifier::Configure(const Attributes& attributes) {
  _curveScale = attributes.GetFloat("wave-scale", _curveScale);
  _initialDelay = attributes.GetFloat("wave-delay", _initialDelay);
  _speed = attributes.GetFloat("wave-speed", _speed);
}

void VertexWaveModifier::OnAwake() { _terms->LanguageChanged.Subscribe(this, &VertexWaveModifier::Animate); }

void VertexWaveModifier::OnLateUpdate() {
  if (_time >= _initialDelay) Lift((_time - _initialDelay) * _speed, _curveScale);
  _time += GetRuntime().DeltaTime();
}

void VertexWaveModifier::Lift(float phase, float scale) {
  const int count = _label->GlyphCount();
  for (int index = 0; index < count; ++index) {
    // Glyph 2 of 8 at phase 0 reads the curve at 0.25, whose value 2 times the default scale 4
    // lifts it by 8. A scale of 0 lays the letters flat again, as on disabling.
    const float lift = Wave.EvaluateLooped(static_cast<float>(index) / count - phase) * scale;
    _label->SetGlyphTransform(index, {.origin = {0, lift}});
  }
}

void RedLineTextView::SetText(std::string text) {
  _textView->SetText(std::move(text));
  _redLine->SetWidth(_textView->PreferredSize().x);
}

}  // namespace Kelvo::Lumora::Ui
