#pragma once

#include <optional>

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
  // Also puts the badge back where it rests, however far into a shake it was.
  void KillShakeTween() override;

 private:
  void OnAwake() override;
  void OnDisable() override { KillShakeTween(); }

  Child<Text> _value{this, "Count"};
  int _badgeCount = 0;
  Tween _sequence;
  // Where the badge rests while it shakes: each shake is drawn about it.
  std::optional<Vec2> _rest;
  // Its shakes' own, which takes one of the game's numbers as the badge is built.
  Random _random{0};
};

}  // namespace Kelvo::Lumora::MainScene
