#pragma once

#include <optional>
#include <vector>

#include "app/popups/level/i_level_stake.h"
#include "app/popups/level/i_lost_content_entry.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Popups {

// What the running features have riding on the level: every `ILevelStake` bound in the game scene's scope and around
// it, and the `ILostContentEntry` that draw it.
class LevelStakes final : public Object {
 public:
  // The events' progress, then the streak, with what draws them.
  Task<LostContents> Find();
  // What draws on the panel `Events`, in its order, and what draws the streak of `streak`.
  void FindEntries(LostContents& contents) const;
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
  Ref<ILostContentEntry> Entry(PlayOnTryAgainContent content) const;
  std::optional<League::LeagueMultiplierViewData> ChooseStreak();
};

}  // namespace Kelvo::Lumora::Popups
