/*
 * Draws the remaining time as a text, two overlapping fills and a ringing clock, and slides the
 * bar in and out. Clock updates set the fill and the clip together, while a refill sets the clip
 * first and then runs the fill up from the last value shown. The tween that marks the end of the
 * time is what waiting callers receive.
 */
#include "board/presentation/blockers/timer_blocker_bar_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/time/countdown_helper.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TimerBlockerBarView> Registration;

// The red fill fades in during the seconds before `RedTime` is left.
constexpr float RedTime = 10;
constexpr float RedFadeTime = 3;
constexpr float FillLength = Units(4.02f);
constexpr float FillOffset = Units(0.35f);
constexpr float HideDistance = Units(5.26f);
constexpr float EntranceDuration = 17 / 30.f;
constexpr float EndDuration = 1;
constexpr float RefillDuration = 0.5f;
constexpr float RefillPause = 0.25f;

}  // namespace

void TimerBlockerBarView::Initialize(int duration) {
  // The fill is divided by this, so it must not be zero.
  _duration = std::max(duration, 1);
  _slide.Kill();
  _parent->SetLocalPosition({0, 0});
  _clock->Stop();
  _pointer->Play("Idle");
  SetRunning(true);
  OnClockUpdated(static_cast<float>(_duration));
}

void TimerBlockerBarView::PlayEntrance() {
  // The bar is shifted by the gap between the target point and the top of the safe area. With the
  // target at 12 and the edge at 9, it moves down by 3.
  const float top = _parent->WorldPosition().y + _screen->SafeArea().max.y - _target->WorldPosition().y;
  _slide.Kill();
  _slide = Tweens::MoveY(_parent, top, EntranceDuration).OnComplete([this] { SetRunning(true); });
}

Task<> TimerBlockerBarView::Hide(float duration) {
  _slide.Kill();
  _slide = Tweens::LocalMoveY(_parent, HideDistance, duration).SetRelative().SetEase(Ease::InBack).OnComplete([this] {
    SetVisibility(false);
  });
  return _slide;
}

void TimerBlockerBarView::OnClockUpdated(float remaining) {
  UpdateFill(remaining);
  SetClockAnimation(remaining);
}

Task<> TimerBlockerBarView::AddPlayOnDuration(float to) {
  // The clip is chosen from the final value, so the clock leaves its ringing state before the bar
  // has filled up.
  SetClockAnimation(to);
  _clock->SetSpeed(1);
  return Tweens::Sequence(*this)
      .Append(Tweens::Value(*this, _remaining, to, RefillDuration, [this](float value) { UpdateFill(value); }))
      .AppendCallback([this] { SetRunning(true); })
      .AppendInterval(RefillPause);
}

void TimerBlockerBarView::SetRunning(bool isRunning) {
  _clock->SetSpeed(isRunning ? 1 : 0);
  _pointer->SetSpeed(isRunning ? 1 : 0);
}

void TimerBlockerBarView::UpdateFill(float remaining) {
  _remaining = std::max(remaining, 0.f);
  // Rounded up, so 0.2 seconds still shows as 1 and zero appears when the time is really over.
  const int seconds = static_cast<int>(std::ceil(_remaining));
  // The text is rebuilt when the whole second changes. The first call finds no shown value and
  // sets it in any case.
  if (std::exchange(_shownSeconds, seconds) != seconds)
    _countdownText->SetText(MainScene::CountdownHelper::GetRemaining(seconds));

  // At 13 seconds this is 1 and the bar is green; at 11.5 it is 0.5, with red half faded in over
  // the green; at 10 green is switched off.
  const float green = (_remaining - RedTime) / RedFadeTime;
  _greenFill->SetActive(green > 0);
  _redFill->SetActive(_remaining > 0 && green < 1);
  _redFill->SetAlpha(std::clamp(1 - green, 0.f, 1.f));
  const float width = _remaining / static_cast<float>(_duration) * FillLength + FillOffset;
  _greenFill->GetNode().SetWidth(width);
  _redFill->GetNode().SetWidth(width);
}

void TimerBlockerBarView::SetClockAnimation(float remaining) {
  const bool isOver = remaining <= 0;
  const std::string_view runningClip = remaining < RedTime ? "RedState" : "Idle";
  const std::string_view clip = isOver ? "End" : runningClip;
  // Updates that keep the same clip stop here, or they would restart the clip and, at zero, the
  // wait for the end.
  if (_clock->CurrentClip() == clip) return;
  _clock->Play(clip);
  if (!isOver) return;
  _pointer->SetSpeed(0);
  _ending.Kill();
  _ending = Tweens::Sequence(*this).AppendInterval(EndDuration).SetUnscaled();
}

}  // namespace Kelvo::Lumora::Game
