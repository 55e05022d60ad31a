#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "engine/runtime/wall_clock.h"
#include "engine/view.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Ui {
class RewardsTooltip;
}

namespace Kelvo::Lumora::LadyBug {

struct LadyBugStepModel;

// What the bar tells its controller.
class ILadyBugProgressDelegate {
 public:
  virtual ~ILadyBugProgressDelegate() = default;

  virtual void OnEventTimerComplete() = 0;
  virtual void OnShowIntroPopupClicked() = 0;
};

// The bar's start: it counts points within the current step.
struct LadyBugProgressData {
  DateTime expireDate{};
  int point = 0;
  int endPoint = 1;
  int currentStep = 0;
};

// The town's ladybug bar: the points within the step as "{0}/{1}" and a fill, the time left and the step's reward; a
// chest shows its picture, and a tap on it lists the chest's rewards in a bubble. Each caught bug that lands in it
// makes its bug emblem pulse.
class LadyBugProgressView final : public Component {
 public:
  static constexpr float ProgressMaxWidth = 647;
  static constexpr float ProgressMaxHeight = 64;
  static constexpr float MinFillDuration = 0.25f;
  static constexpr float MaxFillDuration = 0.35f;
  // Per flying bug, and the most bugs that fly.
  static constexpr float BugFillDuration = 0.1f;
  static constexpr int MaxBugParticleCount = 10;
  // How far up, behind the header, the bar waits while the icons are away.
  static constexpr float HiddenOffset = 500;

  void Initialize(const LadyBugProgressData& data, const LadyBugStepModel& step,
                  Weak<ILadyBugProgressDelegate> delegate);
  // Empties the bar for the next step, at once.
  void ResetProgress(const LadyBugStepModel& step);
  // Fills to the point within the step, or to its end when it is completed; flying bugs set the time.
  Task<> UpdateProgress(LadyBugStepModel step, int currentPoint, int bugParticleCount);
  Task<> UpdateReward(LadyBugStepModel step, bool animate);
  void HideRewardView();
  void PlayHitAnimation(float delay);

  // It slides in once its pictures, which the driver may have given back while it was away, can be drawn without
  // holding a frame up; a hide asked for meanwhile wins.
  Task<> Show(float duration);
  Task<> Hide(float duration);

  // Where the bugs fly to, in world space.
  Vec2 BugTarget() const;
  // Where the step's reward is shown, in world space.
  Vec2 RewardPosition() const;
  int Point() const { return _point; }
  float FillWidth() const { return _width; }

 private:
  void OnAwake() override;
  void SetReward(const LadyBugStepModel& step);
  Task<> Fill(int point, int endPoint, int bugParticleCount, bool animate);
  void Draw(float width, int point, int endPoint);

  Inject<PictureGate> _pictures{this};
  Child<Node> _bar{this, "Bar"};
  Child<Image> _fill{this, "Bar/Track/Fill"};
  Child<Text> _points{this, "Bar/Track/Points"};
  Child<MainScene::CountdownTimer> _timer{this, "Bar/Timer"};
  Child<Shop::GenericRewardView> _reward{this, "Bar/Reward"};
  Child<Button> _chest{this, "Bar/Chest"};
  Child<Ui::RewardsTooltip> _chestTooltip{this, "Bar/ChestTooltip"};
  Child<Button> _button{this, "Bar/Button"};
  Child<Node> _bugCircle{this, "Bar/BugCircle"};
  float _increaseSpeed = 1;
  Weak<ILadyBugProgressDelegate> _delegate;
  Tween _pulse;
  Tween _slide;
  // Counts the slides asked for, so that one waiting for its pictures knows when another has come since.
  int _slides = 0;
  Tween _pop;
  float _width = 0;
  int _point = 0;
  // Where the bar rests while it shows.
  float _shownY = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
