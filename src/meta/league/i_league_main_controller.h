#pragma once

namespace Kelvo::Lumora::League {

// The league, in which a run of wins multiplies the score.
class ILeagueMainController {
 public:
  virtual ~ILeagueMainController() = default;

  virtual void OnLevelStarted() = 0;
  virtual void OnLevelCompleted() = 0;
  virtual void OnLevelFailed() = 0;
};

}  // namespace Kelvo::Lumora::League
