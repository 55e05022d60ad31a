/*
 * Drives a countdown text and the small clock hand beside it. Each tick of the time model redraws
 * the countdown, which also turns the hand, and then looks whether the end has passed. If it has,
 * a one-off timer waits for the countdown's next own second and reports the end. Setting a date or
 * enabling the component redraws and reports without that wait.
 */
#include "kit/time/countdown_timer.h"

#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/time/time_model.h"
#include "ui/widgets/formatters.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float QuarterTurn = -90;
// As the scheduler's: sixty frames of 1/60 s add up to a second.
constexpr double OwnSecondTolerance = 1e-5;

const ViewRegistration<ClockAnimation, CountdownTimer> Registration;

}  // namespace

void ClockAnimation::Configure(const Attributes& attributes) {
  _animDuration = attributes.GetFloat("tick-duration", _animDuration);
  _playOnEnable = attributes.GetBool("play-on-enable");
}

// The pause fills each round up to one second, 0.3 turning and 0.7 resting by default. Incremental
// loops start where the last one ended, so the hand goes on round instead of jumping back.
void ClockAnimation::OnEnable() {
  if (!_playOnEnable) return;
  _loop = Tweens::Sequence(*this)
              .Append(Tick())
              .AppendInterval(1 - _animDuration)
              .SetLoops(LoopForever, LoopType::Incremental);
}

// Either tween may be stopped in mid-turn, and turns are relative, so the hand is put back to zero
// for the next start.
void ClockAnimation::OnDisable() {
  _loop.Kill();
  _tick.Kill();
  _hand->SetRotation(0);
}

void ClockAnimation::UpdateClock() {
  _tick.Kill();
  _tick = Tick();
}

Tween ClockAnimation::Tick() {
  return Tweens::Rotate(_hand, QuarterTurn, _animDuration).SetRelative().SetEase(Ease::OutBack);
}

void CountdownTimer::SetEndDate(DateTime endDate) {
  _endDate = endDate;
  _isEndDateSet = true;
  Update();
}

// The format is stored first because setting the date redraws at once. It also stays in force for
// later calls that give only a date.
void CountdownTimer::SetEndDate(DateTime endDate, bool showMinuteFormat) {
  _showMinuteFormat = showMinuteFormat;
  SetEndDate(endDate);
}

void CountdownTimer::OnAwake() {
  // While it is disabled, it shows what it showed.
  _timeModel->Ticked.Subscribe(this, [this] {
    if (!IsActiveAndEnabled()) return;
    Show();
    CheckEndOnOwnSecond();
  });
}

void CountdownTimer::OnEnable() {
  Show();
  // Has to be set before the check below, which measures the own seconds from it.
  _enabledAt = GetRuntime().Time();
  ReportEnd();
  CheckEndOnOwnSecond();
}

// Enabled at 10.4 with the end first seen at 12.9, 2.5 seconds have gone by, so the next own
// second is the third and the wait is 0.5. Within the tolerance of a whole second it reports at
// once. Right after enabling, the minimum of 1 gives a full second's wait. A running timer is left
// alone, so later ticks do not put the report off.
void CountdownTimer::CheckEndOnOwnSecond() {
  // The clock moves only as it ticks, so the end can first be seen on the own second after the tick that passed it.
  if (!_isEndDateSet || _timeModel->Now() <= _endDate || _endCheck.IsRunning()) return;
  const double sinceEnabled = GetRuntime().Time() - _enabledAt;
  const double ownSecond = std::max(1.0, std::ceil(sinceEnabled - OwnSecondTolerance));
  if (ownSecond - sinceEnabled <= OwnSecondTolerance) return ReportEnd();
  // `ReportEnd` compares the dates again, so an end date moved into the future during the wait is
  // not reported early.
  _endCheck = After(static_cast<float>(ownSecond - sinceEnabled), [this] { ReportEnd(); });
}

void CountdownTimer::Update() {
  Show();
  ReportEnd();
}

void CountdownTimer::Show() {
  // The end moment itself is not over yet, here as in the two checks that lead to the report. Once
  // it is over, the remaining time is held at zero and does not go negative.
  const bool isOver = _timeModel->Now() > _endDate;
  if (isOver && _showEndMessage && _endMessage) {
    ShowOnly(*_endMessage);
  } else {
    const TimeSpan remaining = isOver ? TimeSpan() : TimeSpan(_endDate - _timeModel->Now());
    // The minute format applies strictly below one hour: 59:59 uses it, a full hour does not.
    const bool inMinutes = !isOver && _showMinuteFormat && remaining < std::chrono::hours(1);
    Text& clock = _days && (isOver || remaining >= std::chrono::days(1)) ? *_days : *_time;
    ShowOnly(clock);
    clock.SetText(inMinutes ? Ui::TimerUtil::GetMinuteFormattedString(remaining)
                            : Ui::TimerUtil::GetFormattedString(remaining, _terms.Get()));
    if (_clock && !isOver) _clock->UpdateClock();
  }
}

void CountdownTimer::ReportEnd() {
  if (_timeModel->Now() > _endDate && _isEndDateSet) {
    OnCompleted.Raise();
    _isEndDateSet = false;
  }
}

void CountdownTimer::ShowOnly(Text& shown) {
  for (Text* text : {_time.Get(), _days.Get(), _endMessage.Get()}) {
    if (text) text->SetActive(text == &shown);
  }
}

}  // namespace Kelvo::Lumora::MainScene
