#pragma once

namespace Kelvo::Lumora::Player {

// What a feature keeps on this device apart from the player's save. A feature binds its own in the root scope; each is
// restored while the local player is prepared, before the save is read, so that what it changes (a pass that raises
// the lives' capacity) holds when the lives are checked.
class ILocalPlayerCache {
 public:
  virtual ~ILocalPlayerCache() = default;

  virtual void RestoreFromCache() = 0;
};

}  // namespace Kelvo::Lumora::Player
