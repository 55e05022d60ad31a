/*
 * Plays the banner's open and close clips at a chosen speed and waits out their lengths, divided
 * by that speed.
 */
#include "ui/widgets/ribbon_view.h"

#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<RibbonView> Registration;

}  // namespace

void RibbonView::Init() { ResetAnimation(); }

void RibbonView::Show(float speed) {
  // A trigger left from an earlier `Hide` would otherwise fade the newly opened banner.
  _hideTrigger.Kill();
  SetSpeed(speed);
  SetActive(true);
  _fader->Stop();
  _skeleton->Play(ShowState, false);
}

Task<> RibbonView::ShowAsync() {
  Show(1);
  co_await Delay(_skeleton->ClipLength(_skeleton->CurrentClip()) / _speed);
}

Task<> RibbonView::Hide(float speed) {
  SetSpeed(speed);
  _skeleton->Play(HideState, false);
  _hideTrigger.Kill();
  // At speed 1.875 the trigger comes after 0.695 / 1.875, about 0.37 s, the same point of the
  // drawn close.
  _hideTrigger = Tweens::DelayedCall(*this, HideTriggerSeconds / _speed, [this] { _fader->SetTrigger("Hide"); });
  co_await Delay(_skeleton->ClipLength(HideState) / _speed);
  SetActive(false);
}

void RibbonView::ResetAnimation() {
  _hideTrigger.Kill();
  _skeleton->Stop();
  _fader->Stop();
  SetSpeed(1);
  SetActive(false);
}

void RibbonView::SetSpeed(float speed) {
  // The floor keeps the divisions by `_speed` finite when zero or less is passed.
  _speed = std::max(speed, 0.01f);
  _skeleton->SetSpeed(_speed);
  _fader->SetSpeed(_speed);
}

}  // namespace Kelvo::Lumora::Ui
