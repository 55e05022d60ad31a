/*
 * Turns two taps and the end of the countdown into events, and dismisses itself after two of the
 * three.
 */
#include "meta/ladybug/view/lady_bug_intro_popup.h"

#include "engine/scene/templates.h"
#include "kit/time/countdown_timer.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugIntroPopup> Registration;

}  // namespace

void LadyBugIntroPopup::OnAwake() {
  OnTap(*_play, [this] { OnPlayButtonClicked.Raise(); });
  OnTap(*_close, [this] {
    OnDismissClicked.Raise();
    Dismiss().RunSilent();
  });
  _timer->OnCompleted.Subscribe(this, [this] {
    OnTimerComplete.Raise();
    Dismiss().RunSilent();
  });
}

void LadyBugIntroPopup::SetData(const Ui::IPopupData& data) {
  // The cast to a reference throws std::bad_cast for data of another type, so only
  // LadyBugIntroPopupData may be passed.
  _timer->SetEndDate(dynamic_cast<const LadyBugIntroPopupData&>(data).endDate);
}

}  // namespace Kelvo::Lumora::LadyBug
