#pragma once

namespace Kelvo::Lumora::LadyBug {

// The league that scores caught ladybugs.
class ILadyBugLeagueController {
 public:
  virtual ~ILadyBugLeagueController() = default;

  virtual void OnLevelStarted() = 0;
  virtual void OnLevelCompleted() = 0;
  virtual void OnLevelFailed() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
