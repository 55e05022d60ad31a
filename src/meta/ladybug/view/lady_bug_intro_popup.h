#pragma once

#include "engine/runtime/wall_clock.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}

namespace Kelvo::Lumora::LadyBug {

struct LadyBugIntroPopupData final : Ui::IPopupData {
  explicit LadyBugIntroPopupData(DateTime end) : endDate(end) {}

  DateTime endDate;
};

// The progress bar's intro: the time left, Play and the close button. The close button and the end of the time
// dismiss it; Play is the controller's.
class LadyBugIntroPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  Event<> OnPlayButtonClicked;
  Event<> OnDismissClicked;
  Event<> OnTimerComplete;

 private:
  void OnAwake() override;

  Child<Button> _play{this, "Play"};
  Child<Button> _close{this, "Close"};
  Child<MainScene::CountdownTimer> _timer{this, "Timer"};
};

}  // namespace Kelvo::Lumora::LadyBug
