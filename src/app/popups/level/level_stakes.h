#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "app/popups/level/i_level_stake.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Popups {

struct LostContents {
  // One panel each, in this order.
  std::deque<PlayOnTryAgainContent> showQueue;
  // What the panel `Events` stands for.
  std::vector<PlayOnTryAgainContent> events;
  std::optional<League::LeagueMultiplierViewData> streak;
  int capturedBugs = 0;
};

// What the running features have riding on the level: every `ILevelStake` bound in the game scene's scope and around
// it.
class LevelStakes final : public Object {
 public:
  // The events' progress, then the streak.
  Task<LostContents> Find();
  // Whether the level holds anything but a life, as far as can be told without waiting for a download.
  bool MayLoseProgress() const;
  void LogPlayOn(PlayOnTryAgainContent shown, const std::vector<PlayOnTryAgainContent>& events, int cost);
  // A give-up loses the caught ladybugs; the level's knights points stay for its retry.
  void GiveUp(const std::vector<PlayOnTryAgainContent>& events);
  // Leaving the level loses its knights points too.
  void Leave(const std::vector<PlayOnTryAgainContent>& events);

 private:
  std::vector<Ref<ILevelStake>> Stakes() const;
  Ref<ILevelStake> Stake(PlayOnTryAgainContent content) const;
  std::optional<League::LeagueMultiplierViewData> ChooseStreak();
};

}  // namespace Kelvo::Lumora::Popups
