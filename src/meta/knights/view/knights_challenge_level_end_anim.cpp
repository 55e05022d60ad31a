/*
 * Plays the lance, ribbon and points scene and reports its end through Complete(). PlayAsync runs
 * the entry in timed steps and resolves _animTcs once the points are up. OnTap reads that
 * completion to choose between ending at once and playing the exit in Close. Because a tap can end
 * the scene between steps, the entry checks after its waits whether it is still in progress.
 */
#include "meta/knights/view/knights_challenge_level_end_anim.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/widgets/ribbon_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightsChallengeLevelEndAnim> Registration;

constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayFadeIn = 0.5f;
constexpr float ParticlesDelay = 0.2f;
constexpr float EntryEnd = 0.7f;
constexpr float LanceExit = 0.2333333f;

}  // namespace

void KnightsChallengeLevelEndAnim::Configure(const Attributes& attributes) {
  // An attribute that is not given keeps the field's default: 0.3 s for the fade and 1 s for the
  // tap delay.
  _lanceEnterAnimDuration = attributes.GetFloat("lance-enter", _lanceEnterAnimDuration);
  _tapRegisterDelay = attributes.GetFloat("tap-delay", _tapRegisterDelay);
}

void KnightsChallengeLevelEndAnim::SetData() {
  _infoText->SetTerm(fmt::format("KnightsChallenge/win_{0}", _gameModel->TryCountAtWin()));
  _pointText->SetText(fmt::format("{0}", _gameModel->ScoreAtWin()));
  // Both texts start invisible; PlayAsync fades them in after the ribbon has been called.
  _pointText->SetAlpha(0);
  _infoText->SetAlpha(0);
}

Task<> KnightsChallengeLevelEndAnim::PlayAsync() {
  _animTcs.emplace();
  // There is nothing to show for such a level, so the scene completes at once, before any tap is
  // subscribed.
  if (_gameModel->unregistredLevelPlay) {
    Complete();
    co_return;
  }
  SetData();
  _ribbonView->Init();
  // Taps are not heard before this delay has passed, so an early one cannot skip the scene.
  After(
      _tapRegisterDelay, [this] { _swipeManager->OnTap.Subscribe(this, &KnightsChallengeLevelEndAnim::OnTap); },
      Clock::Unscaled);
  co_await Delay(StartDelay);
  if (!IsAnimStillInProgress()) co_return;
  _lanceAnimator->GetNode().SetActive(true);
  _lanceAnimator->Play("Enter");
  _overlayFade = Tweens::Fade(_overlay, OverlayAlpha, OverlayFadeIn);
  After(
      ParticlesDelay,
      [this] {
        if (IsAnimStillInProgress()) _particlesParent->SetActive(true);
      },
      Clock::Unscaled);
  After(
      RibbonDelay,
      [this] {
        if (IsAnimStillInProgress()) _ribbonView->Show(RibbonShowSpeed);
      },
      Clock::Unscaled);
  co_await Delay(RibbonDelay);
  Tweens::Fade(_pointText, 1, _lanceEnterAnimDuration);
  _infoFade = Tweens::Fade(_infoText, 1, _lanceEnterAnimDuration);
  co_await Delay(EntryEnd);
  if (!IsAnimStillInProgress()) co_return;
  // Reached after 0.5 + 0.1 + 0.7 = 1.3 s. With the default tap delay of 1 s, a tap at 1.1 s cuts
  // the scene short, while one at 1.5 s plays the exit.
  _animTcs->Resolve();
  co_await _tapToContinueView->Show();
}

void KnightsChallengeLevelEndAnim::OnTap(Vec2) {
  if (_tapHandled) return;
  // One tap is enough: the flag and the unsubscribing keep a second from completing or closing
  // again.
  _tapHandled = true;
  _swipeManager->OnTap.Unsubscribe(this);
  if (!_animTcs || !_animTcs->IsDone()) {
    // Cut short before the points are up: the screen moves on at once.
    Complete();
    return;
  }
  Close().RunSilent();
}

Task<> KnightsChallengeLevelEndAnim::Close() {
  // The ribbon starts to leave first, and everything else follows 0.53 s later.
  const Task<> ribbon = _ribbonView->Hide(RibbonHideSpeed);
  co_await Delay(DelayAfterTap);
  _particlesParent->SetActive(false);
  _overlayFade = Tweens::Fade(_overlay, 0, FadeoutDuration);
  _infoFade = Tweens::Fade(_infoText, 0, FadeoutDuration);
  _tapToContinueView->Hide().RunSilent();
  _lanceAnimator->Play("Hide");
  // Completes when the slower of the two is done, so neither the ribbon nor the lance's 0.23 s
  // exit is cut off.
  co_await WhenAll(std::vector<Task<>>{ribbon, Delay(LanceExit)});
  Complete();
}

void KnightsChallengeLevelEndAnim::OnDestroy() {
  _overlayFade.Kill();
  _infoFade.Kill();
  LevelEndContextView::OnDestroy();
}

}  // namespace Kelvo::Lumora::Knights
