/*
 * Routes the calls for each won level to the celebration, the pages and the shared buttons. Every
 * page but the plain one plays after the celebration's entrance, which sets the coin count that
 * the page's later steps use. The finishing calls differ in whether the prizes still have to fly,
 * and all end with the celebration switched off.
 */
#include "board/session/level_end/level_complete_view.h"

#include "app/player/player_model.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelCompleteView> Registration;

// The reward of a finished practice run is still on its way to the header.
constexpr float RewardFlightDuration = 0.9f;

}  // namespace

void LevelCompleteView::SetDelegate(Weak<ILevelViewDelegate> levelDelegate) {
  _buttons->SetDelegate(std::move(levelDelegate));
}

void LevelCompleteView::Init() { _levelCompleteAnim->Init(); }

void LevelCompleteView::PrepareForReuse() {
  _levelCompleteAnim->PrepareForReuse();
  _tutorialPage->PrepareForReuse();
  _unlockPage->PrepareForReuse();
}

void LevelCompleteView::ApplyLayout(bool canShowAd, float adRewardMultiplier) {
  _buttons->ApplyLayout(canShowAd, _terms->Find("Animations/claim").value_or(""), adRewardMultiplier);
}

void LevelCompleteView::ApplyTutorialLayout() { _buttons->ApplyTutorialLayout(); }

void LevelCompleteView::ApplyFeatureUnlockLayout(bool canShowAd, float adRewardMultiplier) {
  _buttons->ApplyFeatureUnlockLayout(canShowAd, adRewardMultiplier);
}

Task<> LevelCompleteView::PlayLevelComplete() { return _levelCompleteAnim->Play(); }

Task<> LevelCompleteView::PlayTutorialComplete(bool isCompleted) {
  co_await _levelCompleteAnim->PlayEntranceAnimHammerHeader();
  co_await _tutorialPage->PlayComplete(isCompleted);
}

Task<> LevelCompleteView::PlayNewBlockerTutorial(bool isCompleted, bool canShowAd) {
  co_await _levelCompleteAnim->PlayEntranceAnimHammerHeader();
  co_await _unlockPage->PlayNewBlockerTutorial(isCompleted, canShowAd);
}

Task<> LevelCompleteView::PlayFeatureUnlock(Player::FeatureUnlockData unlockData, bool canShowAd) {
  co_await _levelCompleteAnim->PlayEntranceAnimHammerHeader();
  co_await _unlockPage->PlayFeature(unlockData, canShowAd);
}

// Needs no `Close`, because `Complete` switches the celebration off itself.
Task<> LevelCompleteView::FinishLevelComplete() { return _levelCompleteAnim->Complete(); }

void LevelCompleteView::FinishTutorialComplete() { Close(); }

Task<> LevelCompleteView::FinishFeatureUnlockComplete(Player::FeatureUnlockData unlockData) {
  // A page that has reached its goal has sent the prizes off already.
  if (unlockData.unlockLevel != _player->NextLevel()) co_await _levelCompleteAnim->Complete();
  Close();
}

Task<> LevelCompleteView::FinishNewBlockerComplete(bool isInProgress) {
  // Only the chosen task is created: an unfinished run launches its prizes here, a finished one
  // just waits 0.9 s.
  co_await (isInProgress ? _levelCompleteAnim->Complete() : Delay(RewardFlightDuration));
  Close();
}

// The pages lie below the celebration, and go with it.
void LevelCompleteView::Close() { _levelCompleteAnim->SetActive(false); }

void LevelCompleteView::OnLevelCompleteAdWatchSuccess(float rewardMultiplier) {
  // A success only raises the event for whoever subscribed and leaves the buttons hidden, while a
  // failure brings the claim button back.
  _buttons->OnAdWatchSuccessEvent.Raise(rewardMultiplier);
}

void LevelCompleteView::OnLevelCompleteAdWatchFail() { _buttons->OnLevelCompleteAdWatchFail(); }

}  // namespace Kelvo::Lumora::Game
