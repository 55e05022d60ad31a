/*
 * Shows the opening levels' bar, waits for a claim, and then sends the prizes to the header while
 * the bar takes one step. An unfinished run pauses briefly and ends there. After the last level
 * the full bar gives way to the prize, which stays until the player taps. Both paths need the bar
 * set up by `Init` before its step.
 */
#include "board/session/level_end/level_tutorial_complete_view.h"

#include "app/player/player_model.h"
#include "board/session/level_end/level_complete_anim.h"
#include "board/session/level_end/level_complete_button_manager.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "tutorials/tutorial_model.h"
#include "ui/panels/i_swipe_manager.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelTutorialCompleteView> Registration;

constexpr float PauseBeforeNextLevel = 2;
constexpr float ShortestTapWait = 0.2f;
constexpr float ExitDuration = 0.5f;

}  // namespace

void LevelTutorialCompleteView::PrepareForReuse() {
  _progress->ProgressBarView().PrepareForReuse();
  _completeAnimation->SetActive(false);
  SetActive(false);
}

Task<> LevelTutorialCompleteView::PlayComplete(bool isCompleted) {
  // Until the town opens no hammer can be spent, so they count the levels won; this level's is already among them.
  const int current = _player->Hammer() - 1;
  const int max = _tutorialModel->AlternativeTutorialMaxLevel();

  // Subscribes before the button is shown, so that its first click is heard.
  const Task<> claim = ListenForClaim(ClaimBy::Button);
  SetActive(true);
  _progress->ProgressBarView().Init(current, max);
  _progress->ProgressBarView().Show();
  co_await Delay(ButtonsDelay);
  _buttons->PlayClaimButtonShowAnimation();
  _buttons->SetClaimButtonText(GetClaimText(isCompleted));
  _buttons->SetButtonInteraction(true);
  co_await claim;

  // In the middle of the run the button and the text leave here. After the last level they stay
  // for the celebration.
  if (!isCompleted) {
    _buttons->HideTapToContinue().RunSilent();
    _levelCompleteAnim->PlayTextClaimAnimation();
  }
  _levelCompleteAnim->PlayClaimWithOverlay();
  co_await NextFrame();
  const Task<> prizesLeft = _levelCompleteAnim->FlyPrizesToHeader(true);
  // With 3 hammers and a goal of 5, the bar goes from 2/5 to 3/5.
  const Task<> barStep = _progress->PlayProgressBarParticleAnim(1, current, max);
  co_await prizesLeft;

  if (isCompleted) {
    // Ends as the bar starts to move. The pause in `CelebrateFullBar` covers the rest of the step.
    co_await barStep;
    co_await PlayLevelTutorialCompleteAnimation();
  } else {
    co_await Delay(PauseBeforeNextLevel);
  }
}

std::string LevelTutorialCompleteView::GetClaimText(bool isCompleted) const {
  if (isCompleted) return _terms->Get("Animations/claim");
  // The pattern comes from the translations at run time, so `fmt::runtime` is needed to get past
  // the compile-time check of format strings.
  return fmt::format(fmt::runtime(_terms->Get("Tutorial/play_level")), _player->NextLevel());
}

Task<> LevelTutorialCompleteView::PlayLevelTutorialCompleteAnimation() {
  co_await CelebrateFullBar(
      [this] {
        _completeAnimation->PlayEnterAnimation();
        _progress->ProgressBarView().HideIcon();
      },
      [this](float duration) { _progress->ProgressBarView().HideBar(duration); });

  co_await _buttons->ShowTapToContinue(_terms->Get("Animations/tap_to_continue"));
  // Needs both the touch and the shortest wait. A touch after 0.05 s lets the page go at 0.2 s,
  // and one after 3 s lets it go at once.
  co_await WhenAll(_swipeManager->OnTouchDown.Next(this), Delay(ShortestTapWait));

  _buttons->HideTapToContinue().RunSilent();
  _completeAnimation->PlayExitAnimation();
  _levelCompleteAnim->ClearStage();
  co_await Delay(ExitDuration);
}

}  // namespace Kelvo::Lumora::Game
