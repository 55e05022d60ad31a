/*
 * Leads the board in and out and picks the screen that follows a win. A win first clears the
 * board, header and timer, then shows a blocker tutorial, a feature unlock or the plain result, in
 * that order of precedence. The matching finish call makes the same choice again from the models,
 * so their state should still lead to the same branch by then. Ad results go straight to the win
 * screen.
 */
#include "board/presentation/scene/level_view.h"

#include "app/player/player_model.h"
#include "board/core/board_presentation.h"
#include "board/session/i_level_view_delegate.h"
#include "board/session/level_end/i_level_complete_view.h"
#include "engine/scene/templates.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelView> Registration;

constexpr float ExitDelay = 0.15f;
constexpr float HideDuration = 0.5f;
constexpr float HeaderDelay = 0.1f;
constexpr float HeaderShowDuration = 0.35f;

}  // namespace

void LevelView::SetDelegate(Weak<ILevelViewDelegate> levelDelegate) {
  _delegate = levelDelegate;
  // The first use copies the weak pointer and the second moves it, so this order must stay.
  _levelCompleteView->SetDelegate(std::move(levelDelegate));
}

Task<> LevelView::PlayEntranceAnim(bool animateBlur) {
  // Without an entrance node the task is complete at once, so callers can await it either way.
  return _entranceAnim ? _entranceAnim->Play(animateBlur) : Completed();
}

Task<> LevelView::PlayLevelCompleteAnim(bool canShowAd, float adRewardMultiplier) {
  co_await ExitWonBoard();
  const Player::FeatureUnlockData unlock = NextUnlock();
  if (IsTeachingBlocker()) {
    _levelCompleteView->ApplyFeatureUnlockLayout(canShowAd, adRewardMultiplier);
    // The header is not awaited here, so it slides in while the tutorial plays.
    if (_newBlockerTutorial->IsCompleted()) ShowHeader().RunSilent();
    co_await _levelCompleteView->PlayNewBlockerTutorial(_newBlockerTutorial->IsCompleted(), canShowAd);
  } else if (unlock.type != Player::FeatureUnlockType::None) {
    _levelCompleteView->ApplyFeatureUnlockLayout(canShowAd, adRewardMultiplier);
    // The header comes only when the unlock is due at the next level. With an unlock at level 12
    // and 10 as the next level, the screen plays without it.
    if (unlock.unlockLevel == _player->NextLevel()) ShowHeader().RunSilent();
    co_await _levelCompleteView->PlayFeatureUnlock(unlock, canShowAd);
    // The delegate is held weakly and may have gone while the screen was playing.
    if (_delegate) _delegate->OnFeatureUnlockTutorialCompleted(unlock.type);
  } else {
    _levelCompleteView->ApplyLayout(canShowAd, adRewardMultiplier);
    co_await _levelCompleteView->PlayLevelComplete();
  }
}

Task<> LevelView::FinishLevelCompleteAnim() {
  // The flag is inverted: it is true while the tutorial is not yet completed.
  if (IsTeachingBlocker()) return _levelCompleteView->FinishNewBlockerComplete(!_newBlockerTutorial->IsCompleted());
  const Player::FeatureUnlockData unlock = NextUnlock();
  if (unlock.type != Player::FeatureUnlockType::None) return _levelCompleteView->FinishFeatureUnlockComplete(unlock);
  return _levelCompleteView->FinishLevelComplete();
}

Task<> LevelView::PlayTutorialLevelCompleteAnim(bool isCompleted) {
  co_await ExitWonBoard();
  _levelCompleteView->ApplyTutorialLayout();
  ShowHeader().RunSilent();
  co_await _levelCompleteView->PlayTutorialComplete(isCompleted);
}

Task<> LevelView::FinishTutorialLevelCompleteAnim() {
  // The header is gone before the screen closes, as this hide takes no time and is awaited.
  co_await _header->Hide(0, 0);
  _levelCompleteView->FinishTutorialComplete();
}

void LevelView::OnLevelCompleteAdWatchSuccess(float rewardMultiplier) {
  _levelCompleteView->OnLevelCompleteAdWatchSuccess(rewardMultiplier);
}

void LevelView::OnLevelCompleteAdWatchFail() { _levelCompleteView->OnLevelCompleteAdWatchFail(); }

Task<> LevelView::ExitWonBoard() {
  _levelCompleteView->Init();
  _levelCompleteView->PrepareForReuse();
  co_await Delay(ExitDelay);
  // Header and timer bar leave alongside the board; only the board's exit is awaited, so it alone
  // decides when the win screen may begin.
  _header->Hide(HideDuration, 0).RunSilent();
  _timerBar->HideBar(HideDuration).RunSilent();
  co_await PlayExitAnim(true);
}

Task<> LevelView::ShowHeader() {
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Hammer().Coin().Build());
  // The settings are applied before the wait, so the header is fully in after 0.1 + 0.35 = 0.45
  // seconds.
  co_await Delay(HeaderDelay);
  co_await _header->Show(HeaderShowDuration, 0);
}

Player::FeatureUnlockData LevelView::NextUnlock() const {
  return _featureUnlocks->GetNextFeatureUnlock(_player->NextLevel());
}

bool LevelView::IsTeachingBlocker() const {
  // A completed flow still counts, so the finish call finds the tutorial branch after the flow has
  // ended.
  return _newBlockerTutorial->IsFlowActive() || _newBlockerTutorial->IsCompleted();
}

}  // namespace Kelvo::Lumora::Game
