#pragma once

#include "board/core/board_presentation.h"
#include "board/presentation/blockers/timer_blocker_bar_view.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/widgets/in_game_notification_controller.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Game {

// The level clock: a large one that announces the time limit, and then the bar. Its template is "LevelClock".
class TimerBlockerView final : public Component, public ITimerBlockerView {
 public:
  Task<> Show(int duration, bool tapToContinue) override;
  void OnClockUpdated(float remaining) override { _bar->OnClockUpdated(remaining); }
  Task<> AddPlayOnDuration(float remaining) override { return _bar->AddPlayOnDuration(remaining); }
  Task<> HideBar(float duration) override { return _bar->Hide(duration); }
  void SetTopBarVisibility(bool isVisible) override { _bar->SetVisibility(isVisible); }
  void Pause() override { _bar->SetRunning(false); }
  void Resume() override { _bar->SetRunning(true); }
  Task<> AwaitAnims() override { return _bar->AwaitAnims(); }

 private:
  void OnAwake() override;
  // The next level must not find the last one's clock.
  void OnDisable() override;

  Inject<Ui::ISwipeManager> _swipeManager{this};
  Inject<Ui::IInGameNotificationPresenter> _notifications{this};
  Child<Animator> _intro{this, "Intro"};
  Child<Text> _countdownText{this, "Intro/Limit"};
  Child<Ui::TapToContinueView> _prompt{this, "TapToContinue"};
  Child<TimerBlockerBarView> _bar{this, "Bar"};
  Completion<> _touch;
  // Tells a `Show` that it has been abandoned.
  int _showCount = 0;
};

}  // namespace Kelvo::Lumora::Game
