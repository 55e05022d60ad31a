#pragma once

#include <vector>

#include "engine/core.h"

namespace Kelvo::Lumora::Knights {

// What the level being played is worth in a knights challenge: the less, the more often it was lost.
class KnightsChallengeGameModel final : public Object {
 public:
  // The points of a win, by the number of failed tries before it.
  void ApplyData(std::vector<int> points) { _scoreToGain = std::move(points); }
  void ResetModel();

  int TryCount() const { return _currentLevelRetryCount; }
  void UpdateRetryCount(int retryCount);
  void UpdateTryCountForLevel() { UpdateRetryCount(TryCount() + 1); }
  bool CanShowLevelEnd() const { return TryCount() < ScoringTries; }

  // What a win would earn now. Tries beyond the list earn its last entry.
  int NextScore() const;
  // What the last win earned; 0 when nothing is pending.
  int Score() const { return _score; }
  // Scores a win, and keeps its points and tries for the level's end, which the server's answer must not change.
  void UpdateScore();
  // The last win's, as it was scored.
  int ScoreAtWin() const { return _scoreAtWin; }
  int TryCountAtWin() const { return _tryCountAtWin; }
  // Whether the level-complete screen tells of the last win: the try count may have been reset since, by the server's
  // answer to the win.
  bool CanShowLevelEndOfWin() const { return _tryCountAtWin < ScoringTries; }
  // How many wins were scored; a report's answer finds out by it whether a later win came meanwhile.
  int Wins() const { return _wins; }
  // The server has the points of the win counted `wins`: they are no longer pending, unless a later win's are.
  void TakeScore(int wins) {
    if (wins == _wins) _score = 0;
  }

  // The level's start could not be reported to the server.
  bool unregistredLevelPlay = false;
  Event<> OnTryCountUpdated;

 private:
  static constexpr int ScoringTries = 3;

  std::vector<int> _scoreToGain;
  int _currentLevelRetryCount = 0;
  int _score = 0;
  int _scoreAtWin = 0;
  int _tryCountAtWin = 0;
  int _wins = 0;
};

}  // namespace Kelvo::Lumora::Knights
