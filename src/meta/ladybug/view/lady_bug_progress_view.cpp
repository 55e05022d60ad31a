/*
 * Draws the points within a step as a fill and a text, and swaps the reward shown beside them.
 * Setting up, emptying and advancing the bar all go through Fill, which keeps the last width and
 * point so that the next animation starts from them. Taps on the bar and the timer's end go to a
 * weakly held delegate and do nothing once it is gone. Show and Hide share one slide tween and a
 * counter, by which a later call overrides one that still waits.
 */
#include "meta/ladybug/view/lady_bug_progress_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/rewards_tooltip.h"
#include "kit/time/countdown_timer.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugProgressView> Registration;

constexpr float RewardPopDuration = 0.5f;
constexpr float PulseScale = 1.2f;
constexpr float PulseLeg = 0.05f;
// Below this the fill's rounded ends would overlap.
constexpr float MinVisibleWidth = 40;

}  // namespace

void LadyBugProgressView::OnAwake() {
  // The resting height is taken once, on awake; Show returns to it and Hide adds HiddenOffset to
  // it.
  _shownY = _bar->AnchoredPosition().y;
  _button->Clicked.Subscribe(this, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnShowIntroPopupClicked();
  });
  _chest->Clicked.Subscribe(this, [this] { _chestTooltip->ToggleTooltip(/*autoDismiss=*/true); });
  _timer->OnCompleted.Subscribe(this, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnEventTimerComplete();
  });
}

void LadyBugProgressView::Initialize(const LadyBugProgressData& data, const LadyBugStepModel& step,
                                     Weak<ILadyBugProgressDelegate> delegate) {
  _delegate = std::move(delegate);
  _timer->SetEndDate(data.expireDate);
  SetReward(step);
  Fill(data.point, data.endPoint, 0, false).RunSilent();
}

void LadyBugProgressView::SetReward(const LadyBugStepModel& step) {
  const bool isChest = step.reward.isChest;
  if (isChest) _chestTooltip->SetRewards(step.reward.rewards);
  _chest->GetNode().SetActive(isChest);
  _reward->HideAllRewards();
  // Only the first entry is shown here; the full list is the chest's, in its tooltip.
  if (!isChest && !step.reward.rewards.empty()) _reward->Configure(step.reward.rewards.front(), true, true);
  _reward->GetNode().SetActive(!isChest);
}

void LadyBugProgressView::ResetProgress(const LadyBugStepModel& step) {
  // A step's bounds are totals, so a step from 20 to 50 starts as 0/30.
  Fill(0, step.endPoint - step.startPoint, 0, false).RunSilent();
}

// The step is taken by value, because a reference could dangle once the coroutine is suspended.
Task<> LadyBugProgressView::UpdateProgress(LadyBugStepModel step, int currentPoint, int bugParticleCount) {
  const int span = step.endPoint - step.startPoint;
  co_await Fill(step.isCompleted ? span : currentPoint, span, bugParticleCount, true);
}

Task<> LadyBugProgressView::Fill(int point, int endPoint, int bugParticleCount, bool animate) {
  // A step without length would otherwise divide by zero.
  endPoint = std::max(endPoint, 1);
  // Points past the end cap only the fill: 35 of 30 gives a full bar and the text 35/30.
  const float ratio = std::min(1.f, static_cast<float>(point) / static_cast<float>(endPoint));
  const float width = ratio * ProgressMaxWidth;
  // Both targets are stored before the animation starts, so Point() and FillWidth() already give
  // the new values while the bar still moves.
  const float oldWidth = std::exchange(_width, width);
  const int oldPoint = std::exchange(_point, point);
  if (!animate) {
    Draw(width, point, endPoint);
    co_return;
  }
  // Without bugs the time follows the ratio within its limits: at speed 1, a ratio of 0.1 takes
  // 0.25 s and 0.5 takes 0.35 s. With bugs it is 0.1 s each, so 4 take 0.4 s and 10 or more take 1
  // s.
  const float duration = bugParticleCount < 1
                             ? std::clamp(ratio * _increaseSpeed, MinFillDuration, MaxFillDuration)
                             : BugFillDuration * static_cast<float>(std::min(bugParticleCount, MaxBugParticleCount));
  co_await WhenAll(
      {Tweens::Value(*this, oldWidth, width, duration, [this, endPoint](float value) { Draw(value, _point, endPoint); })
           .AsTask(),
       Tweens::Count(*this, oldPoint, point, duration, [this, endPoint](int64_t value) {
         _points->SetText(fmt::format("{0}/{1}", value, endPoint));
       }).AsTask()});
  Draw(width, point, endPoint);
}

void LadyBugProgressView::Draw(float width, int point, int endPoint) {
  _fill->GetNode().SetActive(width > 0);
  // One point of 100 would be 6.47 wide and is drawn 40 wide; a width of zero hides the fill
  // instead.
  _fill->GetNode().SetSize({std::max(width, MinVisibleWidth), ProgressMaxHeight});
  _points->SetText(fmt::format("{0}/{1}", point, endPoint));
}

Task<> LadyBugProgressView::UpdateReward(LadyBugStepModel step, bool animate) {
  SetReward(step);
  if (!animate) co_return;
  Node& shown = step.reward.isChest ? _chest->GetNode() : _reward->GetNode();
  // An earlier pop has to end first, or it would go on scaling against the reset to 0.
  _pop.Kill();
  shown.SetScale(0);
  _pop = Tweens::Scale(shown, 1.f, RewardPopDuration).SetEase(Ease::OutBack);
  co_await _pop;
}

void LadyBugProgressView::HideRewardView() {
  _reward->GetNode().SetActive(false);
  _chest->GetNode().SetActive(false);
}

void LadyBugProgressView::PlayHitAnimation(float delay) {
  _pulse.Kill();
  // A pulse cut short can leave the emblem enlarged, so the scale is put back before the next one.
  _bugCircle->SetScale(1);
  _pulse = Tweens::Sequence(*this)
               .AppendInterval(delay)
               .Append(Tweens::Scale(_bugCircle, PulseScale, PulseLeg).SetEase(Ease::OutSine))
               .Append(Tweens::Scale(_bugCircle, 1.f, PulseLeg).SetEase(Ease::InSine));
}

Vec2 LadyBugProgressView::BugTarget() const { return _bugCircle->WorldPosition(); }

Vec2 LadyBugProgressView::RewardPosition() const { return _reward->GetNode().WorldPosition(); }

Task<> LadyBugProgressView::Show(float duration) {
  GetNode().SetActive(true);
  // Decoded in the frame that brought it back after a scene, its page took that frame 5-16 ms.
  const int slide = ++_slides;
  if (const Task<> ready = _pictures->ReadyToSlideIn(Ref(&GetNode())); !ready.IsDone()) {
    co_await ready;
    // A Show or Hide called during the wait has raised the counter, and this call leaves the slide
    // to it.
    if (slide != _slides) co_return;
  }
  _slide.Kill();
  _slide = Tweens::AnchoredMoveY(_bar, _shownY, duration).SetEase(Ease::OutBack);
  co_await _slide;
}

Task<> LadyBugProgressView::Hide(float duration) {
  // Makes a Show that still waits for its pictures give up when it resumes.
  ++_slides;
  _slide.Kill();
  _slide = Tweens::AnchoredMoveY(_bar, _shownY + HiddenOffset, duration).SetEase(Ease::InBack);
  co_await _slide;
}

}  // namespace Kelvo::Lumora::LadyBug
