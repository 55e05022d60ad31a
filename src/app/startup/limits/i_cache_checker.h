#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Player {

// Answers whether the player may go on to the next level or town, and tells them why not.
class ICacheChecker {
 public:
  virtual ~ICacheChecker() = default;

  // True when the content exists, and is on the device or can be fetched. `showPopup` decides only about the popup
  // for the end of the content; a missing network is always shown. Ends after any popup has been dismissed.
  virtual Task<bool> Check(int id, bool showPopup) = 0;

  // The connection had come back by the time that the player dismissed the network popup.
  Event<> OnConnectionRestored;
};

// The player's next level, by its number.
class ILevelCacheController : public virtual ICacheChecker {};

// The next town, by its id.
class ITownCacheController : public virtual ICacheChecker {
 public:
  // The player is building, so the towns after this one are wanted.
  virtual void TryDownloadRequiredTownsForTownCompletion() = 0;
};

}  // namespace Kelvo::Lumora::Player
