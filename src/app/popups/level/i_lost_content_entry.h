#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "app/popups/level/i_level_stake.h"
#include "engine/graphics/text.h"

namespace Kelvo::Lumora::Popups {

class ILostContentEntry;

struct LostContents {
  // One panel each, in this order.
  std::deque<PlayOnTryAgainContent> showQueue;
  // What the panel `Events` stands for.
  std::vector<PlayOnTryAgainContent> events;
  std::optional<League::LeagueMultiplierViewData> streak;
  int capturedBugs = 0;
  // What draws on the panel `Events`, each in turn until one has drawn.
  std::vector<Ref<ILostContentEntry>> eventEntries;
  // What draws the streak on its panel.
  Ref<ILostContentEntry> streakEntry;
};

// What a feature draws of its stake on a panel of the play-on and exit popups: the jar of caught bugs or the knights
// points on the panel `Events`, the multiplier strip on a streak's. A feature binds its own in its installer beside its
// `ILevelStake`: `scope.Bind<TheFeaturesEntry, Popups::ILostContentEntry>()`.
class ILostContentEntry {
 public:
  virtual ~ILostContentEntry() = default;

  // An event's (`LadyBugProgressBar`, `KnightChallenge`), drawn on the panel `Events`, or a streak's (`League`,
  // `LadyBugLeague`), drawn on the streak's panel.
  virtual PlayOnTryAgainContent Content() const = 0;
  // Builds its picture of `contents` under `slot` and tells of it in `info`; false when it has nothing to draw there.
  virtual Task<bool> Draw(Ref<Node> slot, Ref<Text> info, LostContents contents) = 0;
  // The panel was declined: what it drew runs out, within half a second.
  virtual void PlayLoss(Node& /*slot*/) {}
};

}  // namespace Kelvo::Lumora::Popups
