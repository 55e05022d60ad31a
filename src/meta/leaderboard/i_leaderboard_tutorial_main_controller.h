#pragma once

namespace Kelvo::Lumora::Leaderboard {

// Decides when the stars leaderboard is introduced.
class ILeaderboardTutorialMainController {
 public:
  virtual ~ILeaderboardTutorialMainController() = default;

  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::Leaderboard
