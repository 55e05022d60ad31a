/*
 * Fades the prompt in while it rises and out while it sinks back, with both tweens held in members
 * so that either call can cut the other short.
 */
#include "ui/widgets/tap_to_continue_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<TapToContinueView> Registration;

constexpr float FadeDuration = 0.2f;
constexpr float MoveDuration = 0.5f;

}  // namespace

Task<> TapToContinueView::Show(float delay, std::function<void()> callback) {
  _fade.Kill();
  _move.Kill();
  _holder->SetActive(true);
  _fade = Tweens::Fade(_text, 1, FadeDuration).From(0.f).SetDelay(delay);
  _move = Tweens::LocalMoveY(_holder, _distance, MoveDuration).From(0.f).SetDelay(delay);
  if (callback) _move.OnComplete(std::move(callback));
  // The move is returned because it outlasts the fade, 0.5 s against 0.2 s.
  return _move;
}

Task<> TapToContinueView::Hide(float delay, std::function<void()> callback) {
  _fade.Kill();
  _move.Kill();
  // No start value is given, so a prompt caught half-way in leaves from where it stands.
  _fade = Tweens::Fade(_text, 0, FadeDuration).SetDelay(delay);
  _move = Tweens::LocalMoveY(_holder, 0, MoveDuration).SetDelay(delay).OnComplete([this, callback] {
    if (callback) callback();
    _holder->SetActive(false);
  });
  return _move;
}

}  // namespace Kelvo::Lumora::Ui
