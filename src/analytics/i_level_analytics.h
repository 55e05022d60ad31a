#pragma once

#include <string_view>

#include "board/model/booster_type.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Analytics {

namespace LevelEndReason {
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view Fail = "fail";
}  // namespace LevelEndReason

// Reports each attempt at a level, from its start to its end. A play-on begins a new attempt.
class ILevelAnalytics {
 public:
  virtual ~ILevelAnalytics() = default;

  // Reports as failed an attempt that was cut short by closing the app.
  virtual void CheckForIncompleteLevel() = 0;
  virtual void LevelStart(bool isPlayOn) = 0;
  // A win is reported after the player's level has advanced.
  virtual void LevelEnd(std::string_view result) = 0;
  virtual void BoosterUsed(BoosterType type, int remainingBoosterCount) = 0;
  virtual void LogBoosterUnlocked() = 0;
};

// For the scope of a board.
void InstallLevelAnalytics(Scope& scope);

}  // namespace Kelvo::Lumora::Analytics
