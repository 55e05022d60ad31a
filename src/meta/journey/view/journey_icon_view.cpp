/*
 * Drives the journey's icon: the reward badge and its tooltip, the progress bar, the collect and
 * timer faces, and the score that flies in. UpdateData queues each progress update behind the one
 * before, so that their bar animations do not overlap, while the score flies on its own. The bar's
 * last value is kept between updates and is where the next animation starts.
 */
#include "meta/journey/view/journey_icon_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyIconView> Registration;

constexpr float ScoreStartX = 205;
constexpr float TooltipDelay = 2;
constexpr float TooltipSeconds = 5;
// The icon takes the wagon's hit as it arrives.
constexpr int HitDelayMilliseconds = 350;

}  // namespace

std::string JourneyIconView::GetBadgeText(int count) {
  // If the maximum were 9, a count of 9 would read 9 and a count of 10 would read 9+.
  return count <= MaxRewardCount ? std::to_string(count) : fmt::format("{0}+", MaxRewardCount);
}

void JourneyIconView::UpdateData(int currentProgress, int currentProgressTarget, int claimableRewardCount,
                                 bool didCompleteAllSteps, bool animate) {
  // The former task moves into the new one, which awaits it first and then takes its place here.
  // Three quick calls thus run one after another, in the order they were made.
  _lastUpdate = UpdateProgress(currentProgress, currentProgressTarget, claimableRewardCount, didCompleteAllSteps,
                               animate, std::move(_lastUpdate));
}

Task<> JourneyIconView::UpdateProgress(int currentProgress, int currentProgressTarget, int claimableRewardCount,
                                       bool didCompleteAllSteps, bool animate, Task<> previous) {
  co_await previous;
  _badge->SetActive(claimableRewardCount >= 1);
  if (claimableRewardCount >= 1) {
    _badgeText->SetText(GetBadgeText(claimableRewardCount));
    // The tooltip comes by itself only once in this view's life, at the first update with
    // something to claim.
    if (!_tooltipShowed) {
      _tooltipShowed = true;
      ShowTooltip();
    }
  }
  // Awaited before the bar may be hidden, so the last step is seen to fill.
  co_await SetProgress(currentProgress, currentProgressTarget, animate);
  if (!didCompleteAllSteps) {
    _barContent->SetActive(true);
  } else if (animate) {
    co_await Tweens::Fade(_barContent.Get(), 0, 0.1f);
    _barContent->SetActive(false);
  } else {
    _barContent->SetActive(false);
  }
}

Task<> JourneyIconView::SetProgress(int targetValue, int endValue, bool animate) {
  const auto share = [endValue](int value) {
    // 3 of 4 gives 0.75 and 7 of 5 is capped at 1. A target of 0 gives an empty bar and avoids the
    // division.
    return endValue == 0 ? 0.f : std::min(static_cast<float>(value) / static_cast<float>(endValue), 1.f);
  };
  // The old value is measured against the new target. An animated change from 8 to 2 with a target
  // of 10 starts at 0.8, fills to 1, empties, and then fills to 0.2.
  float from = share(_fillProgressValue);
  const float to = share(targetValue);
  if (!animate) {
    _progressBar->SetFill(to);
  } else {
    // A passed step fills the bar to its end before the next one starts empty.
    if (targetValue < _fillProgressValue) {
      co_await Tweens::Fill(_progressBar.Get(), 1, BarAnimationSeconds).From(from);
      co_await Tweens::Fade(_progressBar.Get(), 0, 0.15f);
      _progressBar->SetFill(0);
      from = 0;
      // A fade of no length after a tenth of a second: the emptied bar stays unseen for a moment
      // and then reappears at once.
      co_await Tweens::Fade(_progressBar.Get(), 1, 0).SetDelay(0.1f);
    }
    co_await Tweens::Fill(_progressBar.Get(), to, BarAnimationSeconds).From(from);
  }
  // Written when the animation is over; the queue in UpdateData keeps another update from reading
  // it before that.
  _fillProgressValue = targetValue;
}

void JourneyIconView::ShowCollect() {
  _collect->SetActive(true);
  _timer->SetActive(false);
}

void JourneyIconView::ShowTimer() {
  _collect->SetActive(false);
  _timer->SetActive(true);
}

void JourneyIconView::ShowTooltip() {
  _tooltip->SetActive(true);
  // A tooltip still running has to be stopped, or its last callback would switch the new one off.
  _tooltipTween.Kill();
  // The tooltip waits 2 s, grows for 0.1 s and stands for 2.9 s, so it starts to shrink 5 s after
  // the call. TooltipSeconds therefore includes the delay.
  _tooltipTween = Tweens::Sequence(this)
                      .AppendInterval(TooltipDelay)
                      .Append(Tweens::Scale(_tooltip.Get(), 1, 0.1f).SetEase(Ease::OutBack))
                      .AppendInterval(TooltipSeconds - TooltipDelay - 0.1f)
                      .Append(Tweens::Scale(_tooltip.Get(), 0, 0.1f).SetEase(Ease::InQuad))
                      .AppendCallback([this] { _tooltip->SetActive(false); });
}

void JourneyIconView::AnimateScoreUpdate(int diff, float phase1Duration, float phase1DelayAfter, bool isCoin) {
  FlyInScore(diff, phase1Duration + phase1DelayAfter, isCoin).RunSilent();
}

Task<> JourneyIconView::FlyInScore(int diff, float delay, bool isCoin) {
  co_await Delay(delay);
  _wagon->SetActive(!isCoin);
  _coin->SetActive(isCoin);
  _score->SetActive(true);
  // The last flight left the score at x 0 and scale 0, so each flight puts it back at its start.
  _score->SetLocalPosition({ScoreStartX, _score->LocalPosition().y});
  _score->SetScale(0);
  co_await Tweens::Scale(_score.Get(), 1, 0.4f).SetEase(Ease::OutBack);
  co_await Delay(0.12f);
  // The hit, the shrink and the move are set off together. The 350 ms given to the hit match the
  // shrink's delay of 0.35 s, so both fall in the later part of the 0.5 s move.
  if (_hitAnimation) _hitAnimation->TryPlayAnim(HitDelayMilliseconds);
  Tweens::Scale(_score.Get(), 0, 0.1f).SetEase(Ease::Linear).SetDelay(0.35f);
  Tweens::LocalMoveX(_score.Get(), 0, 0.5f).SetEase(Ease::InOutQuad);
  co_await AnimateScoreText(diff);
}

Task<> JourneyIconView::AnimateScoreText(int diff) {
  _gained->SetText(fmt::format("+{0}", diff));
  // Interaction stays off until the text has gone, and the end of this method turns it on again.
  SetInteraction(false);
  // An earlier sequence would go on moving and fading the same text node.
  _textSequence.Kill();
  Node& text = _gained->GetNode();
  text.SetActive(true);
  text.SetScale(0);
  text.SetAlpha(1);
  const float startY = 20;
  text.SetAnchoredPosition({text.AnchoredPosition().x, startY});
  // The text rises from 20 to 110 and fades on the way; at 1.3 times the speed, the 1.8 s rise
  // takes about 1.4 s.
  _textSequence = Tweens::Sequence(this)
                      .Append(Tweens::Scale(&text, 1, 0.26666668f))
                      .Append(Tweens::AnchoredMoveY(&text, startY + 90, 1.8f))
                      .Join(Tweens::Fade(&text, 0, 1.1666666f).SetDelay(0.9f))
                      .SetTimeScale(1.3f);
  co_await _textSequence;
  text.SetActive(false);
  SetInteraction(true);
}

}  // namespace Kelvo::Lumora::Journey
