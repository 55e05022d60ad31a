#include "board/session/level_result_listener.h"

namespace Kelvo::Lumora::Game {

void LevelResultListener::OnLevelCompleted() {
  _league->OnLevelCompleted();
  _carRace->OnLevelCompleted();
  _ads->OnLevelCompleted();
  _videoMeter->OnLevelCompleted();
  _knights->OnLevelCompleted();
  _journey->OnLevelCompleted();
  _leaderboardTutorial->OnLevelCompleted();
  _profileTutorial->OnLevelCompleted();
  _ladyBugLeague->OnLevelCompleted();
  _cardTutorial->TryShowTutorialAfterGame();
}

void LevelResultListener::OnExitConfirmed() {
  _league->OnLevelFailed();
  _knights->OnLevelFailed();
}

void LevelResultListener::OnShowLevel() {
  _league->OnLevelStarted();
  _ladyBugLeague->OnLevelStarted();
  _knights->OnLevelStarted();
}

void LevelResultListener::OnShowReplayPopup() {
  _league->OnLevelFailed();
  _ladyBugLeague->OnLevelFailed();
  _knights->OnLevelFailed();
}

}  // namespace Kelvo::Lumora::Game
