#pragma once

namespace Kelvo::Lumora::Services {

// Where an ad is shown. The server numbers these differently.
enum class AdMonPlacement {
  LifeRefill,
  VideoMeter,
  LevelEnd,
  TownComplete,
  LevelComplete,
  AvatarBundle = 6,
  LuckySpin
};

}  // namespace Kelvo::Lumora::Services
