#pragma once

namespace Kelvo::Lumora::Player {

class IPlayerModelSaver {
 public:
  virtual ~IPlayerModelSaver() = default;

  // Writes the player to disk now, without causing a sync.
  virtual void SavePlayerModel() = 0;
};

}  // namespace Kelvo::Lumora::Player
