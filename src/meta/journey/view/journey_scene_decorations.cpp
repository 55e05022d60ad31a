/*
 * Drives the looping smoke and stop jolt of the train, the pointer at the info button with its
 * dimming overlay, and the season's sky colour. For the train, every change of visibility or smoke
 * ends in one routine that compares what should play with the tweens already held. The pointer
 * pairs its start and stop through a flag, and both work on one shared fade tween, killed before
 * it is replaced.
 */
#include "meta/journey/view/journey_scene_decorations.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/journey/model/journey_constants.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyTrainView, JourneySceneTutorialPointer, JourneySceneThemeBg> Registration;

constexpr float SmokeSwitchSeconds = 0.15f;
// Standing, the smoke rises slowly; driving, it streams back behind the train.
constexpr Vec2 FixedRise{0, 50};
constexpr float FixedPuffSeconds = 1.4f;
constexpr Vec2 MovingRise{-40, 90};
constexpr float MovingPuffSeconds = 0.8f;
constexpr float PuffFromScale = 0.5f;
constexpr float PuffToScale = 1.6f;
// The stop: down, up a little, and back.
constexpr Vec2 JoltDown{0, -6};
constexpr Vec2 JoltUp{0, 3};
constexpr float JoltSeconds = 0.14f;
constexpr float JoltSettleSeconds = 0.1f;

// Below and to the right of the button, as a hand that points up at it.
constexpr Vec2 PointerOffset{87, -124};
constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayDelay = 1;
constexpr float OverlayInSeconds = 0.33f;
constexpr float OverlayOutSeconds = 0.2f;

}  // namespace

void JourneyTrainView::SetInSight(bool isInSight) {
  if (std::exchange(_isInSight, isInSight) != isInSight) PlaySmoke();
}

// Safe to call repeatedly: it derives both smokes' state afresh from the component, the sight flag
// and each smoke node's own active flag.
void JourneyTrainView::PlaySmoke() {
  const bool shows = IsActiveAndEnabled() && _isInSight;
  Puff(*_fixedSmoke, _fixedPuffs, shows && _fixedSmoke->IsActiveSelf(), FixedRise, FixedPuffSeconds);
  Puff(*_movingSmoke, _movingPuffs, shows && _movingSmoke->IsActiveSelf(), MovingRise, MovingPuffSeconds);
}

void JourneyTrainView::Puff(Node& smoke, std::vector<Tween>& tweens, bool plays, Vec2 rise, float seconds) {
  // Held tweens mean the smoke is running, so this returns when it already plays and should, or is
  // already still and should be. Without it, each call would restart the puffs from the beginning.
  if (plays != tweens.empty()) return;
  for (Tween& tween : tweens) tween.Kill();
  tweens.clear();
  if (!plays) return;
  const auto& puffs = smoke.Children();
  // Spreads the puffs evenly over one cycle: three puffs at 1.4 seconds start about 0.47 seconds
  // apart. The minimum of one avoids dividing by zero when the smoke has no children.
  const float stagger = seconds / static_cast<float>(std::max<std::size_t>(puffs.size(), 1));
  for (std::size_t i = 0; i < puffs.size(); ++i) {
    Node& puff = *puffs[i];
    const float delay = stagger * static_cast<float>(i);
    puff.SetScale(0);
    tweens.push_back(
        Tweens::LocalMove(puff, rise, seconds).From(Vec2{0, 0}).SetDelay(delay).SetEase(Ease::Linear).SetLoops(-1));
    tweens.push_back(Tweens::Scale(puff, PuffToScale, seconds)
                         .From(PuffFromScale)
                         .SetDelay(delay)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1));
    tweens.push_back(Tweens::Fade(puff, 0, seconds).From(1.f).SetDelay(delay).SetEase(Ease::InQuad).SetLoops(-1));
  }
}

void JourneyTrainView::ChangeActiveSmoke(bool isMovingSmoke) {
  _movingSmoke->SetActive(isMovingSmoke);
  PlaySmoke();
  // A switch still pending from an earlier call would otherwise set the standing smoke for the
  // wrong state, as when the train starts and stops within 0.15 seconds.
  _smokeSwitch.Stop();
  _smokeSwitch = After(SmokeSwitchSeconds, [this, isMovingSmoke] {
    _fixedSmoke->SetActive(!isMovingSmoke);
    PlaySmoke();
  });
}

Task<> JourneyTrainView::PlayStopAnimation() {
  _jolt.Kill();
  Node& body = *_body;
  const Vec2 at = body.LocalPosition();
  // All three moves are measured from the resting position: 6 down, then to 3 above it, then back,
  // 0.38 seconds in total.
  _jolt = Tweens::LocalMove(body, at + JoltDown, JoltSeconds);
  co_await _jolt;
  _jolt = Tweens::LocalMove(body, at + JoltUp, JoltSeconds);
  co_await _jolt;
  _jolt = Tweens::LocalMove(body, at, JoltSettleSeconds);
  co_await _jolt;
  body.SetLocalPosition(at);
}

JourneySceneTutorialPointer::JourneySceneTutorialPointer() : TutorialPointerBase(DefaultWaitInterval, PointerOffset) {}

void JourneySceneTutorialPointer::SetTargets(Node& infoButton, Image& overlay) {
  _infoButton = Weak(&infoButton);
  _overlay = Weak(&overlay);
}

std::optional<Vec2> JourneySceneTutorialPointer::GetNextPosition() {
  const Ref<Node> button = _infoButton.Lock();
  if (!button) return Vec2{0, 1};
  return button->WorldPosition();
}

void JourneySceneTutorialPointer::StartTutorial() {
  // Set before the overlay is checked, so a later stop still reaches the base class when there is
  // no overlay.
  _didActive = true;
  TutorialPointerBase::StartTutorial();
  const Ref<Image> overlay = _overlay.Lock();
  if (!overlay) return;
  _fade.Kill();
  // Clear until its fade begins.
  overlay->SetAlpha(0);
  overlay->SetActive(true);
  // Starts after one second and reaches 0.8 alpha about 1.33 seconds after the start.
  _fade = Tweens::Fade(*overlay, OverlayAlpha, OverlayInSeconds).From(0.f).SetDelay(OverlayDelay);
}

void JourneySceneTutorialPointer::StopTutorial() {
  const Ref<Image> overlay = _overlay.Lock();
  _fade.Kill();
  // Without a start, or on a second stop, the overlay is hidden at once and the base class is not
  // called; a second stop thus cuts short a running fade-out.
  if (!std::exchange(_didActive, false)) {
    if (overlay) overlay->SetActive(false);
    return;
  }
  TutorialPointerBase::StopTutorial();
  if (!overlay) return;
  _fade = Tweens::Fade(*overlay, 0, OverlayOutSeconds).OnComplete([this] {
    // Locked again because the overlay may be gone by the time the fade ends.
    if (const Ref<Image> layer = _overlay.Lock()) layer->SetActive(false);
  });
}

// The fade-out's callback captures this object, so it must not outlive it.
void JourneySceneTutorialPointer::OnDestroy() { _fade.Kill(); }

Color JourneySceneThemeBg::SeasonColor(std::string_view season) {
  if (season == JourneyConstants::SeasonSummer) return JourneyConstants::SummerSky;
  if (season == JourneyConstants::SeasonWinter) return JourneyConstants::WinterSky;
  if (season == JourneyConstants::SeasonFall) return JourneyConstants::FallSky;
  // Spring has no test of its own, so a newly added season shows spring's sky until it gets a
  // branch above.
  return JourneyConstants::SpringSky;
}

void JourneySceneThemeBg::SetSeasonName(std::string_view season) {
  const Color sky = SeasonColor(season);
  _upperBg->SetColor(sky);
  _headerExtend->SetColor(sky);
}

}  // namespace Kelvo::Lumora::Journey
