#pragma once

#include <string_view>

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics {
 public:
  virtual ~ILadyBugAnalytics() = default;

  // A play-on was bought to keep the league's streak, or the bugs caught in the level.
  virtual void LogPlayOnLeague(int cost, std::string_view reason) = 0;
  virtual void LogPlayOnProgressBar(int capturedBugs, int cost) = 0;
  virtual void LogPointLose(int capturedBugs) = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
