/*
 * Announces the time limit, can wait for a touch, and then sends the bar in. Showing is a
 * coroutine, and a counter shared with later shows and with disabling tells it after a wait
 * whether it is still the current one.
 */
#include "board/presentation/blockers/timer_blocker_view.h"

#include "engine/scene/templates.h"
#include "kit/time/countdown_helper.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TimerBlockerView> Registration;

constexpr float IntroDuration = 1;
constexpr float PromptDelay = 0.3f;
constexpr float ExitDuration = 0.917f;

}  // namespace

void TimerBlockerView::OnAwake() {
  // The exchange leaves a fresh completion behind, so a touch made earlier does not answer a later
  // wait.
  _swipeManager->OnTouchDown.Subscribe(this, [this] { std::exchange(_touch, {}).Resolve(); });
}

void TimerBlockerView::OnDisable() {
  ++_showCount;
  _intro->SetActive(false);
  _prompt->SetActive(false);
  _bar->SetVisibility(false);
}

Task<> TimerBlockerView::Show(int duration, bool tapToContinue) {
  const int show = ++_showCount;
  // Releases an earlier show that still waits for a touch. The count has already gone up, so that
  // one returns without touching the views.
  std::exchange(_touch, {}).Resolve();
  _bar->SetVisibility(true);
  _bar->Initialize(duration);
  _prompt->SetActive(false);
  _intro->SetActive(true);
  _intro->Play("Start");
  _countdownText->SetText(MainScene::CountdownHelper::GetRemaining(duration));
  co_await Delay(IntroDuration);
  if (show != _showCount) co_return;

  if (tapToContinue) {
    _prompt->SetActive(true);
    _prompt->Show().RunSilent();
    co_await Delay(PromptDelay);
    // The count is compared before the wait as well as after it, so a show abandoned during the
    // delay does not start waiting for a touch.
    if (show == _showCount) co_await _touch;
    if (show != _showCount) co_return;
    _notifications->ForceHideCurrent();
    _prompt->Hide().RunSilent();
  }
  _intro->Play("Exit");
  _bar->PlayEntrance();
  co_await Delay(ExitDuration);
  if (show == _showCount) _intro->SetActive(false);
}

}  // namespace Kelvo::Lumora::Game
