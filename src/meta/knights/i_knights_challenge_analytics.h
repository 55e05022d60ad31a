#pragma once

namespace Kelvo::Lumora::Knights {

class IKnightsChallengeAnalytics {
 public:
  virtual ~IKnightsChallengeAnalytics() = default;

  // A play-on was bought to keep the level's points.
  virtual void LogPlayOn(int cost) = 0;
  // The level was left, and with it the points that it would have earned.
  virtual void LogPointLose() = 0;
};

}  // namespace Kelvo::Lumora::Knights
