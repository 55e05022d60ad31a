/*
 * Plays fades and scalings as tweens on the animation's own node, with duration and easing read
 * under each class's prefix. FadeOutOverTime finds the fade to end by an id shared between
 * instances; the others keep theirs in _tween and kill it before the next.
 */
#include "ui/views/animations.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<FadeIn, FadeOut, FadeOutOverTime, ScaleIn, ScaleOut> Registration;

constexpr const char* SharedFadeId = "FadeInOverTimeanimId";

}  // namespace

void AbstractAnimation::Configure(const Attributes& attributes) {
  // The current values are the fallbacks, so without attributes the constructor's easing and the
  // half second stay.
  _duration = attributes.GetFloat(_attributePrefix + "duration", _duration);
  _ease = attributes.GetEnum(_attributePrefix + "ease", _ease);
}

Task<> FadeIn::Play() {
  Kill(true);
  return _tween = Tweens::Fade(GetNode(), 1, _duration).From(0.f).SetEase(_ease);
}

Task<> FadeOut::Play() {
  Kill(true);
  return _tween = Tweens::Fade(GetNode(), 0, _duration).SetEase(_ease);
}

Task<> FadeOutOverTime::Play() {
  Tweens::KillById(*this, SharedFadeId, true);
  return Tweens::Fade(GetNode(), 0, _duration).SetEase(_ease).SetId(SharedFadeId);
}

void ScaleIn::Configure(const Attributes& attributes) {
  ShowAnimation::Configure(attributes);
  _initialScale = attributes.GetFloat("scale-in-from", _initialScale);
}

Task<> ScaleIn::Play() {
  PlaySilent();
  // PlaySilent leaves alpha alone; a node that was faded out would otherwise scale in unseen.
  GetNode().SetAlpha(1);
  return _tween;
}

void ScaleIn::PlaySilent() {
  Kill();
  _tween = Tweens::Scale(GetNode(), 1.f, _duration).From(_initialScale).SetEase(_ease);
}

Task<> ScaleOut::Play() {
  Kill();
  return _tween = Tweens::Scale(GetNode(), 0.f, _duration).SetEase(_ease);
}

}  // namespace Kelvo::Lumora::Ui
