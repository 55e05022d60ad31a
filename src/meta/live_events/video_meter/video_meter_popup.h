/*
 * Defines the views that draw the meter: the popup holds the bar, and the bar drives one reward
 * view per segment. Counts go down this chain, and the bar hands each running count back through a
 * callback, which writes the popup's number. Drawing and animating are separate steps: SetData
 * shows the old count, and PlayProgressAnimation moves on from it.
 */
#pragma once

#include <vector>

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "meta/live_events/video_meter/video_meter_views.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}

namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
class SimpleTextTooltip;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::LiveEvents {

// The reward at the end of one segment of the meter, with its check once the meter has passed it.
class MeterRewardView final : public Component {
 public:
  static constexpr float FadeOutDuration = 0.175f;
  // The bar also takes its closing pause from this, in full or by half, so a change here alters
  // that pause too.
  static constexpr float CheckDuration = 0.45f;

  void SetModel(const Shop::RewardBaseModel& reward);
  void ShowCheckWithoutAnimation();
  Task<> PlayCheckAnimation(float delay);

 private:
  Child<Shop::GenericRewardView> _rewardView{this, "Reward"};
  Child<Image> _checkImage{this, "Check"};
};

// The meter: one segment per phase, each with a width of its own whatever the phase's length, filling from the
// phase's start count to its end.
class IrregularProgressBarView final : public Component {
 public:
  void SetInitialState(const std::vector<IrregularProgressBarPhase>& phases, int startPoint);
  void ConfigureRewards(const std::vector<IrregularProgressBarPhase>& phases);
  void ConfigurePhaseTexts(const std::vector<IrregularProgressBarPhase>& phases);
  // Runs forward only: unless newPoint is above startPoint it ends at once, without a call to
  // onProgressIncreased. The callback gets counts of the whole event, not of one phase.
  Task<> PlayProgressBarAnimation(std::vector<IrregularProgressBarPhase> phases, int startPoint, int newPoint,
                                  std::function<void(int)> onProgressIncreased, float delay);
  void KillAnimations();

 private:
  // Points at parts of the view's own node tree, looked up once in OnAwake.
  struct Segment {
    Image* fill = nullptr;
    float width = 0;
    MeterRewardView* reward = nullptr;
    Text* target = nullptr;
    Image* circle = nullptr;
  };
  // Width per second: a segment 193 wide fills from empty in 0.5 s.
  static constexpr float Speed = 386;
  static constexpr char Green[] = "video_meter_circle_green";
  static constexpr char Orange[] = "video_meter_circle_orange";

  void OnAwake() override;
  std::size_t Handled(const std::vector<IrregularProgressBarPhase>& phases) const;
  void ProgressInstant(const Segment& segment, int newPoint, int interval);

  std::vector<Segment> _segments;
  Tween _textAnimation;
};

class VideoMeterPopup final : public Ui::Popup, public IVideoMeterPopup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  void SetLoadingState(bool show, bool isFirstStage) override;
  void SetDelegate(Weak<IVideoMeterPopupDelegate> delegate) override { _delegate = std::move(delegate); }
  void ShowLoadingView(bool show) override;
  void HideDismissButton() override;
  void ShowDismissButton() override;
  // Only stores the target. It has to be set before PlayProgressAnimation, and a later SetData
  // overwrites it.
  void SetNewWatchCount(int count) override { _newWatchCount = count; }
  Task<> ShowContent() override;
  Task<> HideContent() override;
  Task<> PlayProgressAnimation(float delay) override;
  void SetButtonInteraction(bool isEnabled) override;
  void KillAnimations() override;

 private:
  void OnAwake() override;
  void OnDestroy() override;
  void OnProgressCounterIncreased(int newCount);

  Child<Node> _content{this, "Content"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Button> _infoButton{this, "InfoButton"};
  Child<Button> _button{this, "Watch"};
  Child<Text> _watchLabel{this, "Watch/Label"};
  Child<Text> _watchCountText{this, "WatchCount"};
  Child<Text> _loadingText{this, "Waiting"};
  Child<MainScene::CountdownTimer> _countdownTimer{this, "Countdown"};
  Child<IrregularProgressBarView> _progressBar{this, "Meter"};
  Child<Ui::SimpleTextTooltip> _tooltip{this, "Tooltip"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Loading"};
  Inject<Terms> _terms{this};
  Weak<IVideoMeterPopupDelegate> _delegate;
  // A copy, as the model clears and rebuilds its own list when a new state arrives.
  std::vector<IrregularProgressBarPhase> _phases;
  // Written by SetData alone, so a second PlayProgressAnimation without new data starts from the
  // same count again.
  int _cachedWatchCount = 0;
  int _newWatchCount = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
