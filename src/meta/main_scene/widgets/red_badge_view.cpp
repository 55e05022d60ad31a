/*
 * Shows a count on a badge and shakes the badge in an endless round. The resting position is
 * recorded as the shaking starts, offsets are added to it, and stopping restores it, so repeated
 * shakes do not drift.
 */
#include "meta/main_scene/widgets/red_badge_view.h"

#include <utility>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr int LargestCount = 9;
constexpr float ShakeDelay = 1;
constexpr float ShakeDuration = 0.4f;
constexpr float ShakePause = 3;
constexpr ShakeOptions Shake{.strength = 5, .vibrato = 30};

const ViewRegistration<RedBadgeView> Registration;

}  // namespace

void RedBadgeView::OnAwake() { _random = Random(GetRandom().Next()); }

void RedBadgeView::AutoSetVisibility(int count, bool startShakeAnimation) {
  _badgeCount = count;
  SetActive(count > 0);
  SetBadgeCount(count);
  if (startShakeAnimation) PlayNotificationShakeAnim(ShakeDelay);
}

void RedBadgeView::SetBadgeCount(int count) {
  if (count > 0) _value->SetText(count > LargestCount ? "9+" : std::to_string(count));
}

void RedBadgeView::PlayNotificationShakeAnim(float startDelay) {
  // Comes before the position is read below; a badge caught in mid-shake would otherwise take its
  // displaced position for its rest.
  KillShakeTween();
  if (!GetNode().IsActive()) return;
  ShakeOptions shake = Shake;
  shake.random = &_random;
  _rest = GetNode().AnchoredPosition();
  const auto setOffset = [this](Vec2 offset) { GetNode().SetAnchoredPosition(*_rest + offset); };
  // The start delay lies inside the loop: with a delay of 1, a round lasts 1 + 0.4 + 3 = 4.4
  // seconds.
  _sequence = Tweens::Sequence(*this)
                  .AppendInterval(startDelay)
                  .Append(Tweens::Shake(*this, ShakeDuration, shake, setOffset))
                  .AppendInterval(ShakePause)
                  .SetLoops(LoopForever);
}

void RedBadgeView::KillShakeTween() {
  _sequence.Kill();
  if (const std::optional<Vec2> rest = std::exchange(_rest, std::nullopt)) GetNode().SetAnchoredPosition(*rest);
}

}  // namespace Kelvo::Lumora::MainScene
