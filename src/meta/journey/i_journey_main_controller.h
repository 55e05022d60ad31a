#pragma once

namespace Kelvo::Lumora::Journey {

// The season's map, along which won levels move the player.
class IJourneyMainController {
 public:
  virtual ~IJourneyMainController() = default;

  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::Journey
