/*
 * Grows and shrinks a bubble with a single tween, `_motion`, which each `Show` or `Dismiss`
 * replaces, so the latest call wins. The bubble stays active, and counts as visible, until the
 * shrinking ends. The text tooltip adds touches as a way to close, and keeps the closing callback
 * in a member so that it survives a repeated `Dismiss`.
 */
#include "ui/widgets/tooltips.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/i_swipe_manager.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<BaseTooltip, SimpleTextTooltip> Registration;

constexpr float ShowDuration = 0.2f;
constexpr float DismissDuration = 0.15f;
constexpr float AutoDismissSeconds = 5;

}  // namespace

void BaseTooltip::Show(TooltipShowOptions options) {
  // Asked before the bubble is activated below, so showing one that is already up grows it again
  // without the sound.
  if (options.playSound && !_parent->IsActive()) _audio->PlayTooltipOpen();
  _motion.Kill();
  _parent->SetScale(0);
  _parent->SetActive(true);
  SetOpen(false);
  if (options.shouldNotify && _delegate) _delegate->TooltipVisibilityChanged(true, *this);

  _motion = Tweens::Sequence(*this)
                .Append(Tweens::Scale(_parent, 1.f, ShowDuration).SetEase(Ease::OutBack).SetDelay(options.delay))
                .AppendCallback([this, onComplete = std::move(options.onComplete)] {
                  SetOpen(true);
                  if (onComplete) onComplete();
                });
  if (!options.autoDismiss) return;
  // The completion comes 5 s after the growth, at 5.2 s without a delay, which is why the growth
  // reports through an appended callback instead.
  _motion.AppendInterval(AutoDismissSeconds).OnComplete([this, onComplete = std::move(options.autoDismissComplete)] {
    Dismiss(0, true, onComplete).RunSilent();
  });
}

Task<> BaseTooltip::Dismiss(float after, bool playSound, std::function<void()> onComplete) {
  if (playSound && _parent->IsActive()) _audio->PlayTooltipClose();
  _motion.Kill();
  _motion = Tweens::Scale(_parent, 0.f, DismissDuration).SetEase(Ease::InQuad).SetDelay(after);
  return _motion.OnComplete([self = Weak(this), onComplete = std::move(onComplete)] {
    self->SetOpen(false);
    self->_parent->SetActive(false);
    if (onComplete) onComplete();
    // `onComplete` may have destroyed the tooltip, hence the test of `self`.
    if (self && self->_delegate) self->_delegate->TooltipVisibilityChanged(false, *self.Lock());
  });
}

void BaseTooltip::SetOpen(bool isOpen) {
  if (_shield) _shield->SetEnabled(isOpen);
}

void SimpleTextTooltip::OnAwake() {
  _swipes->OnTouchUp.Subscribe(this, [this] { DismissOnTouch(_isTouchUpDismissEnabled); });
  _swipes->OnTouchDown.Subscribe(this, [this] { DismissOnTouch(_isTouchDownDismissEnabled); });
}

void SimpleTextTooltip::DismissOnTouch(bool isEnabled) {
  if (isEnabled && IsActiveAndEnabled() && IsVisible()) Dismiss().RunSilent();
}

void SimpleTextTooltip::SetDismissCompleteCallback(std::function<void()> callback) {
  // An empty callback is ignored: a touch during the shrinking dismisses again without one, and
  // must not drop the one that waits.
  if (callback) _onDismissComplete = std::move(callback);
}

Task<> SimpleTextTooltip::Dismiss(float after, bool playSound, std::function<void()> onComplete) {
  SetDismissCompleteCallback(std::move(onComplete));
  return BaseTooltip::Dismiss(after, playSound, [this] {
    // Emptied before the call, so it runs once and may itself set a callback for the next closing.
    if (const auto callback = std::exchange(_onDismissComplete, {})) callback();
  });
}

void SimpleTextTooltip::ToggleTooltip(bool autoDismiss, std::function<void()> onDismissComplete) {
  SetDismissCompleteCallback(std::move(onDismissComplete));
  // Closing on touch-up comes back only when the bubble has fully grown or fully closed, 0.2 s or
  // 0.15 s later.
  _isTouchUpDismissEnabled = false;
  if (IsVisible()) {
    Dismiss(0, true, [this] {
      _isTouchUpDismissEnabled = true;
      SetActive(false);
    }).RunSilent();
  } else {
    SetActive(true);
    Show({.onComplete = [this] { _isTouchUpDismissEnabled = true; }, .autoDismiss = autoDismiss});
  }
}

}  // namespace Kelvo::Lumora::Ui
