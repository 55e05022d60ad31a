#pragma once

#include <string_view>

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics {
 public:
  virtual ~ILadyBugAnalytics() = default;

  // The progress bar.
  virtual void LogIntroPopupOpen() = 0;
  // One claimed step, with its own rewards and its span of points.
  virtual void LogRewardWon(const Shop::RewardList& rewards, int finalPoint) = 0;
  // Caught bugs that reached at least one step.
  virtual void LogPointWon(int point) = 0;
  virtual void LogPointLose(int capturedBugs) = 0;
  // A play-on was bought while the bugs caught in the level were at stake.
  virtual void LogPlayOnProgressBar(int capturedBugs, int cost) = 0;

  // The league. A play-on was bought to keep the league's streak, or the bugs caught in the level.
  virtual void LogPlayOnLeague(int cost, std::string_view location) = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
