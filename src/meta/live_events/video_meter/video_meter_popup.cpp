/*
 * Draws the video meter's popup, its segmented bar with a reward at each checkpoint, and the
 * event's icon. SetData draws everything at the old count; PlayProgressAnimation then runs the bar
 * and the number from there to the new count, segment by segment, and brings in the dismiss button
 * at the end. Taps on watch and dismiss, and the end of the countdown, go to the delegate. The
 * icon works apart from the popup, with numbers that its caller hands in.
 */
#include "meta/live_events/video_meter/video_meter_popup.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/string_extensions.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/text_effects.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<MeterRewardView> RewardRegistration;
const ViewRegistration<IrregularProgressBarView> BarRegistration;
const ViewRegistration<VideoMeterPopup> PopupRegistration;
const ViewRegistration<VideoMeterIconView> IconRegistration;

constexpr float ContentFade = 0.25f;
constexpr float IconFillDelay = 0.2f;
// How long a full meter on the icon would take to fill.
constexpr float IconFullFill = 1.4f;

}  // namespace

void MeterRewardView::SetModel(const Shop::RewardBaseModel& reward) {
  _rewardView->Configure(reward, /*showText=*/true, /*showFormat=*/true);
  _checkImage->SetActive(false);
  _rewardView->GetNode().SetAlpha(1);
}

// Sets at once the state that PlayCheckAnimation ends in: the check at full scale, the reward
// invisible.
void MeterRewardView::ShowCheckWithoutAnimation() {
  _checkImage->SetActive(true);
  _checkImage->GetNode().SetScale(1);
  _rewardView->GetNode().SetAlpha(0);
}

Task<> MeterRewardView::PlayCheckAnimation(float delay) {
  if (delay > 0) co_await DelayUnscaled(delay);
  _checkImage->SetActive(true);
  // Not awaited: the reward fades for 0.175 s while the check grows for 0.45 s, and the task ends
  // with the check.
  Tweens::Fade(_rewardView->GetNode(), 0, FadeOutDuration);
  co_await Tweens::Scale(_checkImage, 1, CheckDuration).From(0.f).SetEase(Ease::OutBack);
}

// Collects the segments by number, from 0 up to the first number that is missing, so a gap hides
// the segments behind it. A segment without its checkpoint throws.
void IrregularProgressBarView::OnAwake() {
  for (int index = 0;; ++index) {
    Node* segment = GetNode().Find(fmt::format("Segment{}", index));
    if (!segment) break;
    Node* checkpoint = GetNode().Find(fmt::format("Checkpoint{}", index));
    if (!checkpoint) throw std::runtime_error(fmt::format("Segment{} has no checkpoint", index));
    Image& fill = segment->Find("Fill")->Get<Image>();
    // The width is read here, before any progress has resized the fill. Later widths are shares of
    // this one, so it must not be read again from a fill that is partly drawn.
    _segments.push_back({.fill = &fill,
                         .width = fill.GetNode().Size().x,
                         .reward = &checkpoint->Get<MeterRewardView>(),
                         .target = &checkpoint->Find("Target")->Get<Text>(),
                         .circle = &checkpoint->Find("Circle")->Get<Image>()});
  }
}

// The event may have more phases than the layout has segments, or fewer; loops over both stop at
// the shorter list.
std::size_t IrregularProgressBarView::Handled(const std::vector<IrregularProgressBarPhase>& phases) const {
  return std::min(phases.size(), _segments.size());
}

void IrregularProgressBarView::ConfigureRewards(const std::vector<IrregularProgressBarPhase>& phases) {
  for (std::size_t index = 0; index < Handled(phases); ++index) _segments[index].reward->SetModel(phases[index].reward);
}

void IrregularProgressBarView::ConfigurePhaseTexts(const std::vector<IrregularProgressBarPhase>& phases) {
  for (std::size_t index = 0; index < Handled(phases); ++index) {
    _segments[index].target->SetText(std::to_string(phases[index].maxCount));
  }
  // Segments that the event does not use stay hidden.
  for (std::size_t index = 0; index < _segments.size(); ++index) {
    _segments[index].fill->GetNode().Parent()->Parent()->SetActive(index < phases.size());
    _segments[index].reward->GetNode().SetActive(index < phases.size());
  }
}

// Here newPoint counts from the start of the phase, not from zero. A phase without length keeps
// its present width, as there is nothing to divide by.
void IrregularProgressBarView::ProgressInstant(const Segment& segment, int newPoint, int interval) {
  if (interval < 1) return;
  segment.fill->GetNode().SetWidth(float(newPoint) / float(interval) * segment.width);
}

void IrregularProgressBarView::SetInitialState(const std::vector<IrregularProgressBarPhase>& phases, int startPoint) {
  for (std::size_t index = 0; index < Handled(phases); ++index) {
    const auto& phase = phases[index];
    const Segment& segment = _segments[index];
    if (startPoint >= phase.maxCount) {
      segment.circle->SetSprite(Green);
      segment.reward->ShowCheckWithoutAnimation();
    } else {
      segment.circle->SetSprite(Orange);
    }
    // The clamp gives a passed phase its full width and a later one none. At count 4, the phases 0
    // to 3, 3 to 5 and 5 to 10 are filled by 3/3, 1/2 and 0/5.
    ProgressInstant(segment, std::clamp(startPoint, phase.minCount, phase.maxCount) - phase.minCount,
                    phase.maxCount - phase.minCount);
  }
}

// The phases are taken by value because the coroutine still reads them after it has been
// suspended, when the caller's vector may have changed or gone.
Task<> IrregularProgressBarView::PlayProgressBarAnimation(std::vector<IrregularProgressBarPhase> phases, int startPoint,
                                                          int newPoint, std::function<void(int)> onProgressIncreased,
                                                          float delay) {
  if (startPoint >= newPoint) co_return;
  if (delay > 0) co_await Delay(delay);
  bool didFinishOnCheck = false;
  for (std::size_t index = 0; index < Handled(phases); ++index) {
    const auto& phase = phases[index];
    const Segment& segment = _segments[index];
    didFinishOnCheck = false;
    // The upper end is left out: with a start at 3, the phase 0 to 3 takes no part, and its check
    // is not played again.
    const auto within = [&](int point) { return point >= phase.minCount && point < phase.maxCount; };
    const bool takesPart =
        within(startPoint) || within(newPoint) || (startPoint <= phase.minCount && newPoint >= phase.maxCount);
    if (takesPart) {
      const int end = std::clamp(newPoint, phase.minCount, phase.maxCount);
      const int start = std::clamp(startPoint, phase.minCount, phase.maxCount);
      const int interval = phase.maxCount - phase.minCount;
      if (interval > 0 && end > 0) {
        // The time follows the distance on screen, not the number of ads. From 2 to 4, the phase 0
        // to 3 moves by a third of its width, and the phase 3 to 5 by half of its own.
        const float seconds = float(end - start) / float(interval) * segment.width / Speed;
        // Only the resize below is awaited, so the counter of the segment before could still be
        // running. It is stopped first, or two counters would write the same number.
        _textAnimation.Kill();
        _textAnimation = Tweens::Count(*this, start, end, seconds, [onProgressIncreased](int64_t value) {
          onProgressIncreased(static_cast<int>(value));
        });
        const float width = float(end - phase.minCount) / float(interval) * segment.width;
        co_await Tweens::Resize(segment.fill->GetNode(), {width, segment.fill->GetNode().Size().y}, seconds)
            .SetEase(Ease::Linear);
      }
      if (newPoint >= phase.maxCount) {
        didFinishOnCheck = true;
        // Not awaited, so the next segment starts to fill while this check still plays.
        segment.reward->PlayCheckAnimation(0).RunSilent();
        segment.circle->SetSprite(Green);
      }
    }
    if (newPoint < phase.maxCount) break;
  }
  co_await Delay(didFinishOnCheck ? MeterRewardView::CheckDuration : MeterRewardView::CheckDuration / 2);
}

void IrregularProgressBarView::KillAnimations() {
  for (const Segment& segment : _segments) Tweens::Kill(segment.fill->GetNode());
}

void VideoMeterPopup::OnAwake() {
  OnTap(*_dismissButton, [this] {
    if (_delegate) _delegate->OnDismissClicked();
  });
  OnTap(*_infoButton, [this] { _tooltip->ToggleTooltip(/*autoDismiss=*/true); });
  OnTap(*_button, [this] {
    // Locked at the tap, so that a second one cannot ask for another ad. It stays locked until
    // SetButtonInteraction or SetLoadingState opens it.
    _button->SetInteractable(false);
    if (_delegate) _delegate->OnWatchClicked();
  });
  _countdownTimer->OnCompleted.Subscribe(this, [this] {
    if (_delegate) _delegate->OnTimerComplete();
  });
  _button->SetInteractable(false);
  _watchLabel->SetText(KelvoLib::ToEnLocaleUpper(_terms->Find("Popup/watch").value_or("Watch")));
  _loadingCircleView->Hide();
}

void VideoMeterPopup::OnDestroy() {
  KillAnimations();
  Popup::OnDestroy();
}

void VideoMeterPopup::SetData(const Ui::IPopupData& data) {
  Popup::SetData(data);
  // Throws std::bad_cast for popup data of another type.
  const auto& record = dynamic_cast<const VideoMeterPopupData&>(data);
  _phases = record.phases;
  _cachedWatchCount = record.cachedWatchedVideosCount;
  _newWatchCount = record.newWatchCount;
  if (auto* wave = _loadingText->GetNode().TryGet<Ui::VertexWaveModifier>())
    wave->SetEnabled(record.animateAdLoadingWaveText);
  _watchCountText->SetText(std::to_string(_cachedWatchCount));
  _countdownTimer->SetEndDate(record.endDate);
  // Has to come before SetInitialState: configuring a reward hides its check, which would wipe the
  // checks of the checkpoints already reached.
  _progressBar->ConfigureRewards(_phases);
  _progressBar->ConfigurePhaseTexts(_phases);
  SetLoadingState(!record.isAdReady, _newWatchCount == 0);
  _progressBar->SetInitialState(_phases, _cachedWatchCount);
}

// The waiting text and the button take turns, so one of them is shown at a time. This also unlocks
// the button when an ad is there.
void VideoMeterPopup::SetLoadingState(bool show, bool isFirstStage) {
  _loadingText->SetActive(show);
  _button->SetActive(!show);
  _button->SetInteractable(!show);
  if (show) _loadingText->SetTerm(isFirstStage ? "Popup/ad_loading" : "Popup/next_ad");
}

void VideoMeterPopup::ShowLoadingView(bool show) {
  if (show) {
    _loadingCircleView->Show();
  } else {
    _loadingCircleView->Hide();
  }
}

void VideoMeterPopup::HideDismissButton() { _dismissButton->SetActive(false); }

void VideoMeterPopup::ShowDismissButton() { _dismissButton->SetActive(true); }

Task<> VideoMeterPopup::ShowContent() {
  _content->SetAlpha(0);
  co_await Tweens::Fade(_content, 1, ContentFade);
}

Task<> VideoMeterPopup::HideContent() {
  // Brings a running scale-in to its end, so that the button is not left half grown.
  Tweens::Kill(_dismissButton, /*complete=*/true);
  co_await Tweens::Fade(_content, 0, ContentFade);
}

Task<> VideoMeterPopup::PlayProgressAnimation(float delay) {
  // With equal counts the bar has nothing to run, so the dismiss button comes in without the wait.
  // The bar is given 0 below because the wait is already over.
  if (_cachedWatchCount != _newWatchCount && delay > 0) co_await Delay(delay);
  co_await _progressBar->PlayProgressBarAnimation(
      _phases, _cachedWatchCount, _newWatchCount, [this](int count) { OnProgressCounterIncreased(count); }, 0);
  co_await Tweens::Scale(_dismissButton, 1, 0.2f).SetEase(Ease::OutBack);
}

void VideoMeterPopup::SetButtonInteraction(bool isEnabled) { _button->SetInteractable(isEnabled); }

void VideoMeterPopup::KillAnimations() {
  Tweens::Kill(_dismissButton, /*complete=*/true);
  _progressBar->KillAnimations();
}

void VideoMeterPopup::OnProgressCounterIncreased(int newCount) { _watchCountText->SetText(std::to_string(newCount)); }

void VideoMeterIconView::SetFillAmount(float value, float max) { _progressImage->SetFill(max > 0 ? value / max : 0); }

void VideoMeterIconView::SetProgressText(int progress, int maxProgress) {
  _progressText->SetText(fmt::format("{0}/{1}", progress, maxProgress));
  // UpdateProgress comes through here at each step of its count, so ViewProgress gives the number
  // on the screen, not the one it is heading for.
  _viewProgress = progress;
}

Task<> VideoMeterIconView::UpdateProgress(int currentProgress, int maxProgress, int cachedProgress) {
  if (maxProgress <= 0) co_return;
  KelvoLogger::Info("[VideoMeter][VideoIconView] UpdateProgress Start");
  // The time grows with the count reached, not with the steps gained: 5 of 10 takes 0.7 s, whether
  // the number starts from 0 or from 4.
  const float duration = IconFullFill / float(maxProgress) * float(currentProgress);
  // Only the fill waits for IconFillDelay, so the number starts, and is done, 0.2 s ahead of it.
  const Tween fill =
      Tweens::Fill(_progressImage, float(currentProgress) / float(maxProgress), duration).SetDelay(IconFillDelay);
  const Tween count =
      Tweens::Count(*this, cachedProgress, currentProgress, duration,
                    [this, maxProgress](int64_t value) { SetProgressText(static_cast<int>(value), maxProgress); });
  co_await WhenAll(std::vector<Task<>>{fill.AsTask(), count.AsTask()});
  KelvoLogger::Info("[VideoMeter][VideoIconView] UpdateProgress {0}/{1}", currentProgress, maxProgress);
}

}  // namespace Kelvo::Lumora::LiveEvents
