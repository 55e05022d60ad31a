#pragma once

namespace Kelvo::Lumora::League {

class ILeagueAnalytics {
 public:
  virtual ~ILeagueAnalytics() = default;

  // A play-on was bought to keep the streak.
  virtual void LogPlayOn(int cost) = 0;
};

}  // namespace Kelvo::Lumora::League
