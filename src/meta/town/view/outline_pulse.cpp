/*
 * Runs an endless colour tween on the outline from enable to disable.
 */
#include "meta/town/view/outline_pulse.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Town {
namespace {

const ViewRegistration<OutlinePulse> Registration;

}  // namespace

void OutlinePulse::Configure(const Attributes& attributes) {
  _duration = attributes.GetFloat("pulse-duration", _duration);
  _interval = attributes.GetFloat("pulse-interval", _interval);
  _startColor = attributes.GetColor("start-color");
  _endColor = attributes.GetColor("end-color");
}

void OutlinePulse::OnEnable() {
  // The curve rises to 1 at half time and returns to 0, so each loop ends on the start colour and
  // the next begins without a jump.
  const Curve halfSine{{0, 0}, {0.5f, 1, Ease::OutSine}, {1, 0, Ease::InSine}};
  _outline->SetColor(_startColor);
  _pulse = Tweens::Tint(_outline, _endColor, _duration).SetEase(halfSine).SetDelay(_interval).SetLoops(LoopForever);
}

// Kill comes first, or the endless tween could overwrite the restored colour.
void OutlinePulse::OnDisable() {
  _pulse.Kill();
  _outline->SetColor(_startColor);
}

}  // namespace Kelvo::Lumora::Town
