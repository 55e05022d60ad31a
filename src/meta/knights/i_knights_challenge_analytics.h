#pragma once

namespace Kelvo::Lumora::Knights {

class IKnightsChallengeAnalytics {
 public:
  virtual ~IKnightsChallengeAnalytics() = default;

  // The intro popup has been shown to a player outside a challenge, or to one in a challenge or with a result.
  virtual void LogIntroOpen() = 0;
  virtual void LogChallengeOpen() = 0;
  virtual void LogInfoOpen() = 0;
  // A search found a valid opponent.
  virtual void LogJoin(bool itsFree) = 0;
  // The points of the won level `wonLevel` reached the server.
  virtual void LogPointWin(int wonLevel) = 0;
  // A play-on was bought to keep the level's points.
  virtual void LogPlayOn(int cost) = 0;
  // The level was left, and with it the points that it would have earned.
  virtual void LogPointLose() = 0;
  // The result popup has been shown.
  virtual void LogWin() = 0;
  virtual void LogTie() = 0;
  virtual void LogLose() = 0;
};

}  // namespace Kelvo::Lumora::Knights
