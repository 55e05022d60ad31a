#pragma once

#include <optional>

#include "engine/core.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora::Popups {

// What giving up a level loses, or a play-on saves: one panel of the popups each.
enum class PlayOnTryAgainContent {
  LoseLife,
  Timer,
  TimerWithCollectableArea,
  CollectableArea,
  // This and `LadyBugProgressBar` share the panel `Events`.
  KnightChallenge,
  League,
  LadyBugProgressBar,
  Events,
  LadyBugLeague
};

// What a running feature has riding on a level, which the play-on and exit popups show before the player gives the
// level up. A feature binds its own in its installer, in the main scene's scope or, for what it keeps of one level, in
// the game scene's: `scope.Bind<TheFeaturesStake, Popups::ILevelStake>()`. Of an event, the shared panel
// `Events` tells; of a multiplier streak, a panel of its own.
class ILevelStake {
 public:
  virtual ~ILevelStake() = default;

  // An event's (`KnightChallenge`, `LadyBugProgressBar`) or a streak's (`League`, `LadyBugLeague`).
  virtual PlayOnTryAgainContent Content() const = 0;
  // Whether the level holds anything of it, as far as can be told without waiting for a download.
  virtual bool MayLoseProgress() const = 0;

  // An event's: whether the panel `Events` tells of it now.
  virtual Task<bool> IsAtStake() { return Completed(false); }
  // What the panel `Events` counts of it, such as the caught ladybugs.
  virtual int Count() const { return 0; }
  // A streak's: the run from before this level, which a loss would end, while it is running.
  virtual std::optional<League::LeagueMultiplierViewData> Streak() const { return std::nullopt; }
  // Whether its own panel's files are there.
  virtual Task<bool> IsPanelReady() { return Completed(true); }

  // A play-on was bought while its panel showed.
  virtual void LogPlayOn(int /*cost*/) {}
  // The player gave the level up on a popup that told of it.
  virtual void GiveUp() {}
  // The player left the level on a popup that told of it, which may lose more.
  virtual void Leave() { GiveUp(); }
};

}  // namespace Kelvo::Lumora::Popups
