/*
 * Passes text and sprite changes on to a button's child nodes, and runs a looping tween that
 * flashes a glow image.
 */
#include "ui/controls/kelvo_button.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<KelvoButton, KelvoButtonGlow> Registration;

constexpr float GlowFadeSeconds = 0.4f;
constexpr float GlowPauseSeconds = 4;

}  // namespace

void KelvoButton::SetText(std::string text) {
  if (_buttonText) _buttonText->SetText(std::move(text));
}

void KelvoButton::SetTextStyle(std::string_view style) {
  if (_buttonText) _buttonText->SetStyle(style);
}

void KelvoButton::SetTextShown(bool shown) {
  if (_buttonText) _buttonText->SetActive(shown);
}

void KelvoButtonGlow::SetShineState(bool show) {
  // Asking for the state that the image already has changes nothing, so a repeated call does not
  // restart the blinking.
  if (_glowImage->GetNode().IsActiveSelf() == show) return;
  _glowImage->SetActive(show);
  _sequence.Kill();
  if (!show) return _glowImage->SetColor(Color::White().WithAlpha(0));

  // Four fades of 0.4 s and the pause of 4 s make a loop of 5.6 s.
  _sequence = Tweens::Sequence(*this).SetLoops(LoopForever);
  for (const float alpha : {1.f, 0.f, 1.f, 0.f}) _sequence.Append(Tweens::Fade(_glowImage, alpha, GlowFadeSeconds));
  _sequence.AppendInterval(GlowPauseSeconds);
}

}  // namespace Kelvo::Lumora::Ui
