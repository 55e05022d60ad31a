#pragma once

#include "engine/motion/tween.h"
#include "meta/league/view/league_icon_view.h"

namespace Kelvo::Lumora::Ui {
class HitAnimation;
}

namespace Kelvo::Lumora::LadyBug {

// The ladybug league's icon in the town's left column: the player's place, the time left or what waits, and after a
// won level the streak's badge and the points that the level scored. Children beside those of every league's icon:
// "Multiplier" (with its text "Multiplier/Value"), "Gained" and the button's hit animation.
class LadyBugLeagueIconView final : public League::LeagueIconViewBase {
 public:
  static constexpr float GainedStartY = 20;
  static constexpr float GainedRise = 90;
  static constexpr float GainedRiseSeconds = 1.8f;
  static constexpr float GainedFadeSeconds = 1.1666666f;
  static constexpr float GainedFadeDelay = 0.9f;
  static constexpr float GainedPopSeconds = 0.26666668f;
  static constexpr float GainedTimeScale = 1.3f;
  static constexpr int HitDelayMilliseconds = 350;

  // The streak's badge steps from the multiplier that scored to the next, then the points rise from the icon.
  Task<> AnimateScoreUpdate(int diff, int previousMultiplier, int currentMultiplier, float phase1Duration,
                            float delayAfterPhase1);

 private:
  void OnDestroy() override;
  Task<> AnimateScoreText(int diff);

  Child<Node> _multiplier{this, "Multiplier"};
  Child<Text> _multiplierValue{this, "Multiplier/Value"};
  Child<Text> _gained{this, "Gained"};
  Child<Ui::HitAnimation> _hitAnimation{this, "Button", Presence::Optional};
  Tween _gainedSequence;
};

}  // namespace Kelvo::Lumora::LadyBug
