/*
 * Runs the two faces of the life counter. `LifeView` shows the lives and builds the infinite face
 * on first use; `InfiniteLifeView` updates its clock every second and raises `TimerCompleted` at
 * the end, which brings the default face back. The end date must be set before the activation,
 * since `OnEnable` reads it.
 */
#include "meta/main_scene/header/life_view.h"

#include "app/player/player_model.h"
#include "engine/scene/templates.h"
#include "kit/time/countdown_helper.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float FontSize = 45;
constexpr float LongTimeFontSize = 39.4f;
constexpr std::chrono::hours LongTime{99};

const ViewRegistration<InfiniteLifeView, LifeView> Registration;

}  // namespace

void InfiniteLifeView::OnEnable() {
  // Never within the activation itself, since the end of the period deactivates this view.
  After(0, [this] {
    if (IsActiveAndEnabled()) UpdateClock();
  });
  if (_endDate > _time->Now()) Repeat(1, [this] { UpdateClock(); });
}

void InfiniteLifeView::UpdateClock() {
  if (_endDate <= _time->Now()) return TimerCompleted.Raise();
  // Rounded down, so 59.9 seconds left read as 59. Exactly 99 hours keep the large font; one
  // second more takes the small one.
  const auto remaining = std::chrono::floor<std::chrono::seconds>(_endDate - _time->Now());
  _countdown->SetFontSize(remaining > LongTime ? LongTimeFontSize : FontSize);
  _countdown->SetText(CountdownHelper::GetRemaining(remaining.count()));
}

Task<> LifeView::OnValueChanged(int64_t value, bool animate) {
  if (_player->IsInfiniteLifeActive()) return {};
  // Below the maximum, the text and the plus icon are left to `OnCountDownUpdated` and
  // `SetPlusIcon`.
  if (value >= _player->GetMaxLife()) {
    _countdown->SetTerm("Header/full");
    _plusIcon->SetActive(false);
  }
  return _amount->OnValueChanged(value, animate);
}

void LifeView::OnCountDownUpdated(int64_t seconds) {
  if (seconds >= 0) _countdown->SetText(CountdownHelper::GetRemaining(seconds));
}

void LifeView::SetPlusIcon(bool isEnabled) {
  _plusIcon->SetActive(isEnabled && _player->Life() < _player->GetMaxLife());
}

void LifeView::ActivateInfiniteLifeView(DateTime endDate) {
  // Kept after the first use, so the subscription is made only once.
  if (!_infiniteView) {
    _infiniteView = Instantiate<InfiniteLifeView>(*this, "InfiniteLifeView", Parent());
    _infiniteView->TimerCompleted.Subscribe(this, &LifeView::ActivateDefaultLifeView);
  }
  _defaultView->SetActive(false);
  // Its clock restarts, and so shows a longer period at once.
  _infiniteView->SetActive(false);
  _infiniteView->SetEndDate(endDate);
  _infiniteView->SetActive(true);
}

void LifeView::ActivateDefaultLifeView() {
  if (_infiniteView) _infiniteView->SetActive(false);
  _defaultView->SetActive(true);
  // Values that came during infinite lives were ignored, so the amount is read afresh.
  OnValueChanged(_player->Life(), /*animate=*/false).RunSilent();
}

}  // namespace Kelvo::Lumora::MainScene
