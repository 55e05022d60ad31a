#include "ui/popups/popup.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<Popup> Registration;

}  // namespace

Task<> Popup::Show() {
  // A flow that goes on after the popup was dismissed under it must not dim the screen for good.
  if (IsDestroyed()) co_return;
  // Its entrance starts once its pictures can be drawn without holding a frame up.
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
    co_await ready;
    // It may have been dismissed meanwhile.
    if (IsDestroyed() || _isDismissing) co_return;
  }
  if (_hideAnimation) _hideAnimation->Kill();
  ShowOverlay();
  SetActive(true);

  if (_showAnimation) {
    const float delay = _showAnimation->Duration() - (_hideAnimation ? _hideAnimation->Duration() : 0);
    _interactionDelay.Stop();
    _interactionDelay = After(delay, [this] { EnableInteraction(); }, Clock::Unscaled);
    co_await _showAnimation->Play();
  } else {
    EnableInteraction();
  }
  _shown.Resolve();
}

Task<> Popup::Hide() {
  if (IsDestroyed()) co_return;
  DisableInteraction();
  HideOverlay();
  if (_hideAnimation) co_await _hideAnimation->Play();
}

Task<> Popup::Dismiss() {
  if (std::exchange(_isDismissing, true)) co_return;
  // Even a popup whose hiding fails must go, or the action queue would wait for it for ever.
  const Finally release([this] { Release(); });
  co_await Hide();
}

void Popup::DismissInstantly() {
  // By now the overlay may belong to the next popup.
  if (IsDestroyed()) return;
  _isDismissing = true;
  DisableInteraction();
  InstantHideOverlay();
  Release();
}

void Popup::Release() {
  const Ref<Popup> keepAlive(this);
  _dismissed.Resolve();
  GetNode().Destroy();
}

void Popup::OnDestroy() {
  ViewBehaviour::OnDestroy();
  _shown.Resolve();
}

void Popup::OnTap(HitArea& button, std::function<void()> handler) {
  button.Clicked.Subscribe(this, [this, handler = std::move(handler)] {
    if (_takesInput) handler();
  });
}

void Popup::EnableInteraction() {
  if (std::exchange(_takesInput, true)) return;
  OnEnableInteraction();
}

void Popup::DisableInteraction() {
  _interactionDelay.Stop();
  _takesInput = false;
  if (_showAnimation) _showAnimation->Kill();
  OnDisableInteraction();
}

void Popup::ShowOverlay() {
  if (_popupCanvas) _popupCanvas->ShowOverlay();
}

void Popup::HideOverlay() {
  if (_popupCanvas) _popupCanvas->HideOverlay();
}

void Popup::InstantHideOverlay() {
  if (_popupCanvas) _popupCanvas->InstantHideOverlay();
}

}  // namespace Kelvo::Lumora::Ui
