#pragma once

#include "engine/motion/tween.h"
#include "kit/icons/icon_view_base.h"
#include "ui/particles/hit_animation.h"

namespace Kelvo::Lumora::Journey {

// The journey's town icon: "EventIcon"'s nodes with the badge "Badge" of rewards to collect ("Count"), the bar
// "Bar" of the current step, the word "Collect" in place of the timer once the season is over, the points that
// fly in after a won level ("Score", with the pictures "Wagon" and "Coin", and the text "Gained") and a tooltip
// "Tooltip", which rests at scale 0.
class JourneyIconView final : public MainScene::IconViewBase {
 public:
  static constexpr int MaxRewardCount = 9;
  static constexpr float BarAnimationSeconds = 0.35f;

  static std::string GetBadgeText(int count);
  // Updates run one after another, each after the last one's bar has filled.
  void UpdateData(int currentProgress, int currentProgressTarget, int claimableRewardCount, bool didCompleteAllSteps,
                  bool animate);
  // After the icons with a first phase have played theirs.
  void AnimateScoreUpdate(int diff, float phase1Duration, float phase1DelayAfter, bool isCoin);
  void ShowCollect();
  void ShowTimer();

 private:
  Task<> UpdateProgress(int currentProgress, int currentProgressTarget, int claimableRewardCount,
                        bool didCompleteAllSteps, bool animate, Task<> previous);
  Task<> SetProgress(int targetValue, int endValue, bool animate);
  Task<> FlyInScore(int diff, float delay, bool isCoin);
  Task<> AnimateScoreText(int diff);
  void ShowTooltip();

  Child<Node> _badge{this, "Badge"};
  Child<Text> _badgeText{this, "Count"};
  Child<Node> _barContent{this, "Bar"};
  Child<Image> _progressBar{this, "Fill"};
  Child<Node> _collect{this, "Collect"};
  Child<Node> _timer{this, "Timer"};
  Child<Node> _score{this, "Score"};
  Child<Node> _wagon{this, "Wagon"};
  Child<Node> _coin{this, "Coin"};
  Child<Text> _gained{this, "Gained"};
  Child<Node> _tooltip{this, "Tooltip"};
  Child<Ui::HitAnimation> _hitAnimation{this, "Button", Presence::Optional};
  Task<> _lastUpdate;
  Tween _textSequence;
  Tween _tooltipTween;
  int _fillProgressValue = 0;
  bool _tooltipShowed = false;
};

}  // namespace Kelvo::Lumora::Journey
