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
  // The league's popup has opened on its intro, or on its result.
  virtual void LogIntroShown() = 0;
  virtual void LogLeagueResultPanelsShown() = 0;
  // The result has been claimed and the league left; its group's ranking is still known.
  virtual void OnLeagueClaim() = 0;
  // A won level added `delta` to the league's score; nothing for less than 1.
  virtual void OnLeagueScoreUpdate(int delta) = 0;
  // The first sync that put the player into the league.
  virtual void OnLeagueJoin() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
