/*
 * Turns failed tries into a win's points; each change of the tries notifies subscribers, even when
 * the value stays the same.
 */
#include "meta/knights/knights_challenge_game_model.h"

#include <algorithm>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Knights {

void KnightsChallengeGameModel::ResetModel() {
  _score = 0;
  UpdateRetryCount(0);
}

void KnightsChallengeGameModel::UpdateRetryCount(int retryCount) {
  _currentLevelRetryCount = retryCount;
  OnTryCountUpdated.Raise();
  KelvoLogger::Info("[KnightsChallengeGameModel] _currentLevelRetryCount:{0}", retryCount);
}

void KnightsChallengeGameModel::UpdateScore() {
  _score = NextScore();
  _scoreAtWin = _score;
  _tryCountAtWin = TryCount();
  ++_wins;
}

int KnightsChallengeGameModel::NextScore() const {
  // Guards the size minus one below. With points 5, 3, 1, no failed tries earn 5 and four earn 1.
  if (_scoreToGain.empty()) return 0;
  return _scoreToGain[std::min(static_cast<size_t>(TryCount()), _scoreToGain.size() - 1)];
}

}  // namespace Kelvo::Lumora::Knights
