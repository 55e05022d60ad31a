/*
 * Plays the participation scene as two coroutines that meet at a completion: Play brings the scene
 * in and waits, and the tap's coroutine takes it out and resolves the wait. A timer started by
 * Play opens the gate for taps, and the first tap closes it again. Both halves share the reward,
 * the flight and the gate, so one run must end before Play is called again.
 */
#include "meta/league/lady_bug/lady_bug_league_participation_reward_view.h"

#include "engine/graphics/image.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/generic_reward_view.h"
#include "ui/widgets/ribbon_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugLeagueParticipationRewardView> Registration;

}  // namespace

void LadyBugLeagueParticipationRewardView::Configure(const Attributes& attributes) {
  _tapRegisterDelay = attributes.GetFloat("tap-register-delay", _tapRegisterDelay);
}

void LadyBugLeagueParticipationRewardView::OnAwake() {
  _tapArea->Clicked.Subscribe(this, [this] {
    // One tap is taken.
    if (std::exchange(_isListening, false)) OnTap().RunSilent();
  });
}

Task<> LadyBugLeagueParticipationRewardView::Play(Shop::RewardBaseModel reward, ParticleFlight flight) {
  // Each run waits on a completion of its own, since the last run's is already resolved.
  _ended.emplace();
  _claimed = std::move(reward);
  _flight = std::move(flight);
  _isListening = false;
  GetNode().SetActive(true);
  _overlay->GetNode().SetAlpha(0);
  _reward->Configure(_claimed, /*showText=*/true, /*showFormat=*/false);
  _reward->GetNode().SetActive(false);
  _reward->GetNode().SetAlpha(0);
  _figure->GetNode().SetActive(false);
  _ribbon->Init();
  // Runs beside the entrance rather than before it: with the default delay taps count from 1 s,
  // while the prompt starts at 0.5 + 0.7 = 1.2 s.
  ListenAfter(_tapRegisterDelay).RunSilent();
  co_await Delay(StartDelay);
  _figure->GetNode().SetActive(true);
  _figure->Play("Enter");
  Tweens::Fade(_overlay->GetNode(), OverlayAlpha, OverlayFadeIn);
  _reward->GetNode().SetActive(true);
  Tweens::DelayedCall(*this, RibbonDelay, [this] {
    _ribbon->GetNode().SetActive(true);
    _ribbon->Show(RibbonShowSpeed);
  });
  Tweens::Fade(_reward->GetNode(), 1, AmountFadeIn).SetDelay(RibbonDelay);
  co_await Delay(PromptDelay);
  co_await _tapToContinue->Show(0);
  co_await _ended->GetTask();
}

Task<> LadyBugLeagueParticipationRewardView::ListenAfter(float seconds) {
  co_await Delay(seconds);
  // The gate opens only while a run is still waiting for its end.
  if (_ended && !_ended->IsDone()) _isListening = true;
}

Task<> LadyBugLeagueParticipationRewardView::OnTap() {
  const Task<> ribbon = _ribbon->Hide(RibbonHideSpeed);
  co_await Delay(DelayAfterTap);
  Tweens::Fade(_overlay->GetNode(), 0, FadeOutDuration);
  _tapToContinue->Hide(0).RunSilent();
  _figure->Play("Hide");
  // Waits for the longer of the two, the ribbon's hiding and the figure's exit, before the
  // reward's own view goes.
  co_await WhenAll(ribbon, Delay(FigureExitSeconds));
  _reward->GetNode().SetActive(false);
  // An empty function must not be called; without a flight the scene simply ends.
  if (_flight) {
    co_await _flight({.reward = _claimed,
                      .spawnPoint = _reward->GetNode().WorldPosition(),
                      .speed = 1,
                      .setToModelValues = false,
                      .isContextTown = true,
                      .initialScale = 1,
                      .delay = 0});
  }
  GetNode().SetActive(false);
  // Resolved last, because Play's caller may destroy this view as soon as Play returns.
  if (_ended) _ended->Resolve();
}

}  // namespace Kelvo::Lumora::LadyBug
