#pragma once

#include "engine/motion/tween.h"
#include "engine/runtime/random.h"
#include "engine/view.h"
#include "meta/main_scene/i_red_badge_view.h"

namespace Kelvo::Lumora::MainScene {

// A count of new things, up to "9+". It goes with the kit's badge: `<Badge with="RedBadgeView"/>`.
class RedBadgeView final : public Component, public IRedBadgeView {
 public:
  // Hides the badge unless the count is positive.
  void AutoSetVisibility(int count, bool startShakeAnimation) override;
  int BadgeCount() const { return _badgeCount; }
  // Changes only the text, and only to a positive count.
  void SetBadgeCount(int count);
  // Shakes every few seconds, until the badge is hidden.
  void PlayNotificationShakeAnim(float startDelay);
  void KillShakeTween() override { _sequence.Kill(); }

 private:
  void OnAwake() override;
  void OnDisable() override { KillShakeTween(); }

  Child<Text> _value{this, "Count"};
  int _badgeCount = 0;
  Tween _sequence;
  // Its shakes' own, which takes one of the game's numbers as the badge is built.
  Random _random{0};
};

}  // namespace Kelvo::Lumora::MainScene
