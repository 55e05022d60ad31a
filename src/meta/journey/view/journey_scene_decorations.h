#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "tutorials/views/tutorial_pointer_base.h"

namespace Kelvo::Lumora::Journey {

// The train: smoke while it stands and other smoke while it drives, and the jolt of its stop.
class JourneyTrainView final : public Component {
 public:
  // The moving smoke starts a moment before the standing smoke stops, and stops a moment before it starts again.
  void ChangeActiveSmoke(bool isMovingSmoke);
  Task<> PlayStopAnimation();
  // Whether the train is within the window it is seen through; out of it, as while hidden, its smoke stands still.
  void SetInSight(bool isInSight);

 private:
  void OnEnable() override { PlaySmoke(); }
  void OnDisable() override { PlaySmoke(); }
  // Puffs the smoke that shows, and stops the puffs of what does not.
  void PlaySmoke();
  // Each puff rises, grows and fades over and over, one after another; they draw on no random numbers of the game's.
  void Puff(Node& smoke, std::vector<Tween>& puffs, bool plays, Vec2 rise, float seconds);

  Child<Node> _fixedSmoke{this, "Body/FixedSmoke"};
  Child<Node> _movingSmoke{this, "Body/MovingSmoke"};
  Child<Node> _body{this, "Body"};
  Tween _jolt;
  Timer _smokeSwitch;
  std::vector<Tween> _fixedPuffs;
  std::vector<Tween> _movingPuffs;
  bool _isInSight = true;
};

// A hand that taps at the road's info button over the dimmed road, until the player has read the info once.
class JourneySceneTutorialPointer final : public Tutorials::TutorialPointerBase {
 public:
  JourneySceneTutorialPointer();

  // The button it taps at, and the layer that dims what lies below it.
  void SetTargets(Node& infoButton, Image& overlay);
  void StartTutorial();
  void StopTutorial();
  bool IsStarted() const { return _didActive; }

 private:
  std::optional<Vec2> GetNextPosition() override;
  void OnDestroy() override;

  Weak<Node> _infoButton;
  Weak<Image> _overlay;
  Tween _fade;
  bool _didActive = false;
};

// The sky above the road and behind its header, in the colour of the season.
class JourneySceneThemeBg final : public Component {
 public:
  // Spring's for a name that is none of the four seasons.
  static Color SeasonColor(std::string_view season);
  void SetSeasonName(std::string_view season);

 private:
  Child<Image> _upperBg{this, "UpperSky"};
  Child<Image> _headerExtend{this, "HeaderSky"};
};

}  // namespace Kelvo::Lumora::Journey
